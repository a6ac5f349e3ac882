/*
 * Translates SDL scancodes into the program's KeyCode triples of virtual key, set-1 scan code and
 * extended flag, and key names into the same codes. KeyFromSdlScancode computes letters, the digit
 * row and F1 to F10 from contiguous SDL ranges, then asks KeypadKey, whose answer depends on Num
 * Lock, and only then searches the fixed table. KeyFromName turns a name into an SDL scancode and
 * takes the same path with Num Lock on.
 */
#include "platform/keymap.h"

#include <SDL.h>

#include <array>
#include <cctype>
#include <string>

namespace quillon::platform {
namespace {

struct KeyRow {
    SDL_Scancode sdl;
    KeyCode key;
};

// Builds a KeyCode from a virtual key, a scan code and the extended flag, in that member order;
// the flag defaults to off.
constexpr KeyCode Key(int vk, int scan, bool extended = false) { return {vk, scan, extended}; }

// Letters A..Z in SDL order with their set-1 scan codes.
constexpr std::array<int, 26> kLetterScan = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                             49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Searched linearly, first match wins. Some rows share a virtual key and scan code and differ only
// in the extended flag, such as the two Ctrl keys, or keypad Enter against Return, so that flag is
// what tells them apart.
constexpr KeyRow kFixedKeys[] = {
    {SDL_SCANCODE_RETURN, Key(VK_RETURN, 28)},
    {SDL_SCANCODE_ESCAPE, Key(VK_ESCAPE, SC_ESCAPE)},
    {SDL_SCANCODE_BACKSPACE, Key(VK_BACK, 14)},
    {SDL_SCANCODE_TAB, Key(VK_TAB, SC_TAB)},
    {SDL_SCANCODE_SPACE, Key(VK_SPACE, 57)},
    {SDL_SCANCODE_MINUS, Key(VK_OEM_MINUS, 12)},
    {SDL_SCANCODE_EQUALS, Key(VK_OEM_PLUS, 13)},
    {SDL_SCANCODE_LEFTBRACKET, Key(VK_OEM_4, 26)},
    {SDL_SCANCODE_RIGHTBRACKET, Key(VK_OEM_6, 27)},
    {SDL_SCANCODE_BACKSLASH, Key(VK_OEM_5, 43)},
    {SDL_SCANCODE_SEMICOLON, Key(VK_OEM_1, 39)},
    {SDL_SCANCODE_APOSTROPHE, Key(VK_OEM_7, 40)},
    {SDL_SCANCODE_GRAVE, Key(VK_OEM_3, 41)},
    {SDL_SCANCODE_COMMA, Key(VK_OEM_COMMA, 51)},
    {SDL_SCANCODE_PERIOD, Key(VK_OEM_PERIOD, 52)},
    {SDL_SCANCODE_SLASH, Key(VK_OEM_2, 53)},
    {SDL_SCANCODE_CAPSLOCK, Key(VK_CAPITAL, 58)},
    {SDL_SCANCODE_F11, Key(VK_F1 + 10, 87)},
    {SDL_SCANCODE_F12, Key(VK_F12, 88)},
    {SDL_SCANCODE_SCROLLLOCK, Key(VK_SCROLL, SC_SCROLL)},
    {SDL_SCANCODE_PAUSE, Key(VK_PAUSE, 69)},
    {SDL_SCANCODE_NUMLOCKCLEAR, Key(VK_NUMLOCK, 69, true)},
    {SDL_SCANCODE_INSERT, Key(VK_INSERT, 82, true)},
    {SDL_SCANCODE_HOME, Key(VK_HOME, 71, true)},
    {SDL_SCANCODE_PAGEUP, Key(VK_PRIOR, 73, true)},
    {SDL_SCANCODE_DELETE, Key(VK_DELETE, 83, true)},
    {SDL_SCANCODE_END, Key(VK_END, 79, true)},
    {SDL_SCANCODE_PAGEDOWN, Key(VK_NEXT, 81, true)},
    {SDL_SCANCODE_RIGHT, Key(VK_RIGHT, 77, true)},
    {SDL_SCANCODE_LEFT, Key(VK_LEFT, 75, true)},
    {SDL_SCANCODE_DOWN, Key(VK_DOWN, 80, true)},
    {SDL_SCANCODE_UP, Key(VK_UP, 72, true)},
    {SDL_SCANCODE_KP_DIVIDE, Key(VK_DIVIDE, 53, true)},
    {SDL_SCANCODE_KP_MULTIPLY, Key(VK_MULTIPLY, 55)},
    {SDL_SCANCODE_KP_MINUS, Key(VK_SUBTRACT, 74)},
    {SDL_SCANCODE_KP_PLUS, Key(VK_ADD, 78)},
    {SDL_SCANCODE_KP_ENTER, Key(VK_RETURN, 28, true)},
    {SDL_SCANCODE_LCTRL, Key(VK_CONTROL, 29)},
    {SDL_SCANCODE_RCTRL, Key(VK_CONTROL, 29, true)},
    {SDL_SCANCODE_LSHIFT, Key(VK_SHIFT, SC_LSHIFT)},
    {SDL_SCANCODE_RSHIFT, Key(VK_SHIFT, SC_RSHIFT)},
    {SDL_SCANCODE_LALT, kLeftAltKey},
    {SDL_SCANCODE_RALT, Key(VK_MENU, 56, true)},
};

// Keypad digit keys: set-1 scan code, the digit's virtual key with Num Lock on,
// and the navigation key the same key gives with Num Lock off.
struct KeypadRow {
    SDL_Scancode sdl;
    int scan;
    int numLockVk;
    int navigationVk;
};
// The navigation value of keypad 5, also tested in KeypadKey to leave that key unextended.
constexpr int VK_CLEAR = 12;
constexpr KeypadRow kKeypad[] = {
    {SDL_SCANCODE_KP_0, 82, VK_NUMPAD0 + 0, VK_INSERT}, {SDL_SCANCODE_KP_1, 79, VK_NUMPAD0 + 1, VK_END},
    {SDL_SCANCODE_KP_2, 80, VK_NUMPAD0 + 2, VK_DOWN},   {SDL_SCANCODE_KP_3, 81, VK_NUMPAD0 + 3, VK_NEXT},
    {SDL_SCANCODE_KP_4, 75, VK_NUMPAD0 + 4, VK_LEFT},   {SDL_SCANCODE_KP_5, 76, VK_NUMPAD0 + 5, VK_CLEAR},
    {SDL_SCANCODE_KP_6, 77, VK_NUMPAD0 + 6, VK_RIGHT},  {SDL_SCANCODE_KP_7, 71, VK_NUMPAD0 + 7, VK_HOME},
    {SDL_SCANCODE_KP_8, 72, VK_NUMPAD0 + 8, VK_UP},     {SDL_SCANCODE_KP_9, 73, VK_NUMPAD0 + 9, VK_PRIOR},
    {SDL_SCANCODE_KP_PERIOD, 83, VK_DECIMAL, VK_DELETE},
};

// nullopt for anything but the eleven keypad digit and period rows, so the caller goes on to the
// fixed table.
std::optional<KeyCode> KeypadKey(int sdlScancode, bool numLock) {
    for (const KeypadRow& row : kKeypad) {
        if (row.sdl != sdlScancode) continue;
        // With Num Lock on the key keeps its digit's virtual key and is never extended; with it
        // off, keypad 8 gives VK_UP with its own scan code and the extended flag set.
        if (numLock) return Key(row.numLockVk, row.scan);
        // Without Num Lock the key is read as the navigation key it stands for;
        // keypad 5 has none and stays a plain key.
        return Key(row.navigationVk, row.scan, row.navigationVk != VK_CLEAR);
    }
    return std::nullopt;
}

struct NamedKey {
    std::string_view name;
    SDL_Scancode sdl;
};
// Compared against an upper-cased copy of the name, so entries must be written in capitals.
constexpr NamedKey kNamedKeys[] = {
    {"ESC", SDL_SCANCODE_ESCAPE},     {"ENTER", SDL_SCANCODE_RETURN},   {"TAB", SDL_SCANCODE_TAB},
    {"SPACE", SDL_SCANCODE_SPACE},    {"BACKSPACE", SDL_SCANCODE_BACKSPACE},
    {"UP", SDL_SCANCODE_UP},          {"DOWN", SDL_SCANCODE_DOWN},      {"LEFT", SDL_SCANCODE_LEFT},
    {"RIGHT", SDL_SCANCODE_RIGHT},    {"HOME", SDL_SCANCODE_HOME},      {"END", SDL_SCANCODE_END},
    {"PGUP", SDL_SCANCODE_PAGEUP},    {"PGDN", SDL_SCANCODE_PAGEDOWN},  {"INSERT", SDL_SCANCODE_INSERT},
    {"DELETE", SDL_SCANCODE_DELETE},
};

// Maps a key name to its SDL scancode, ignoring letter case: named keys first, then a single
// letter or digit, then F1 to F12. For example "f11" becomes "F11", its digits "11" give n = 11
// and SDL_SCANCODE_F11; "F13" or "F" give nullopt.
std::optional<SDL_Scancode> ScancodeForName(std::string_view name) {
    std::string upper(name);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const NamedKey& named : kNamedKeys) {
        if (named.name == upper) return named.sdl;
    }
    if (upper.size() == 1 && upper[0] >= 'A' && upper[0] <= 'Z') {
        return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (upper[0] - 'A'));
    }
    if (upper.size() == 1 && upper[0] >= '1' && upper[0] <= '9') {
        // SDL numbers the digit row 1 to 9 and then 0, so 1..9 are offsets from SDL_SCANCODE_1 and
        // 0 is handled apart.
        return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (upper[0] - '1'));
    }
    if (upper == "0") return SDL_SCANCODE_0;
    if (upper.size() >= 2 && upper[0] == 'F') {
        const std::string_view digits = std::string_view(upper).substr(1);
        // At most two digits keeps std::stoi in range; "F05" still reads as F5.
        if (digits.size() <= 2 && digits.find_first_not_of("0123456789") == std::string_view::npos) {
            const int n = std::stoi(std::string(digits));
            if (n >= 1 && n <= 10) return static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + (n - 1));
            if (n == 11) return SDL_SCANCODE_F11;
            if (n == 12) return SDL_SCANCODE_F12;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<KeyCode> KeyFromSdlScancode(int sdlScancode, bool numLock) {
    if (sdlScancode >= SDL_SCANCODE_A && sdlScancode <= SDL_SCANCODE_Z) {
        const int i = sdlScancode - SDL_SCANCODE_A;
        // The virtual key is the upper-case ASCII letter itself; the scan code comes from
        // kLetterScan by the same index.
        return Key('A' + i, kLetterScan[static_cast<std::size_t>(i)]);
    }
    if (sdlScancode >= SDL_SCANCODE_1 && sdlScancode <= SDL_SCANCODE_0) {
        const int i = sdlScancode - SDL_SCANCODE_1;  // 1..9 then 0
        // SDL_SCANCODE_5 gives i = 4, character '5' and scan code 6; SDL_SCANCODE_0 gives i = 9,
        // character '0' and scan code 11.
        return Key(i == 9 ? '0' : '1' + i, 2 + i);
    }
    if (sdlScancode >= SDL_SCANCODE_F1 && sdlScancode <= SDL_SCANCODE_F10) {
        const int i = sdlScancode - SDL_SCANCODE_F1;
        // F1 to F10 are taken as runs from VK_F1 and SC_F1; F11 and F12 come from the fixed table.
        return Key(VK_F1 + i, SC_F1 + i);
    }
    if (auto keypad = KeypadKey(sdlScancode, numLock)) return keypad;
    for (const KeyRow& row : kFixedKeys) {
        if (row.sdl == sdlScancode) return row.key;
    }
    return std::nullopt;
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
    const auto sdl = ScancodeForName(name);
    if (!sdl) return std::nullopt;
    // ScancodeForName yields no keypad scancode, so the Num Lock flag changes nothing here.
    return KeyFromSdlScancode(*sdl, true);
}

// 0 means the key types nothing without Shift; letters come out lower case ('Q' gives 'q'), digits
// as themselves, and Space, Return, Tab, Backspace and Escape as their own virtual key value.
int UnshiftedCharacter(int vk) {
    if (vk >= 'A' && vk <= 'Z') return vk - 'A' + 'a';
    if (vk >= '0' && vk <= '9') return vk;
    switch (vk) {
        case VK_SPACE:
        case VK_RETURN:
        case VK_TAB:
        case VK_BACK:
        case VK_ESCAPE:
            return vk;
        default:
            return 0;
    }
}

}  // namespace quillon::platform
