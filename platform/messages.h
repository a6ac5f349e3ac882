// Window messages as the rest of the program reads them: records of
// {message, wParam, lParam} with the classic message numbers, virtual-key codes
// and PC set-1 scan codes, so input handlers keep their familiar shape.
#pragma once

#include <cstdint>

namespace quillon::platform {

struct Msg {
    std::uint32_t message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;

    friend bool operator==(const Msg&, const Msg&) = default;
};

// Message numbers.
inline constexpr std::uint32_t WM_NULL = 0x0000;
inline constexpr std::uint32_t WM_CREATE = 0x0001;
inline constexpr std::uint32_t WM_DESTROY = 0x0002;
inline constexpr std::uint32_t WM_SETFOCUS = 0x0007;
inline constexpr std::uint32_t WM_PAINT = 0x000F;
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_QUIT = 0x0012;
inline constexpr std::uint32_t WM_ERASEBKGND = 0x0014;
inline constexpr std::uint32_t WM_ACTIVATEAPP = 0x001C;
inline constexpr std::uint32_t WM_KEYDOWN = 0x0100;
inline constexpr std::uint32_t WM_KEYUP = 0x0101;
inline constexpr std::uint32_t WM_CHAR = 0x0102;
inline constexpr std::uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr std::uint32_t WM_SYSKEYUP = 0x0105;
inline constexpr std::uint32_t WM_COMMAND = 0x0111;
inline constexpr std::uint32_t WM_TIMER = 0x0113;
inline constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr std::uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr std::uint32_t WM_RBUTTONDBLCLK = 0x0206;
inline constexpr std::uint32_t WM_APP = 0x8000;
// Our own: a driver-script line for the program to run (wParam = its serial,
// see ScriptSource::TakeAction), and "another start asked us to come to the front".
inline constexpr std::uint32_t WM_APP_SCRIPT = WM_APP + 1;
inline constexpr std::uint32_t WM_APP_RAISE = WM_APP + 2;

// Mouse key-state flags in wParam of mouse messages.
inline constexpr std::uintptr_t MK_LBUTTON = 0x0001;
inline constexpr std::uintptr_t MK_RBUTTON = 0x0002;
inline constexpr std::uintptr_t MK_SHIFT = 0x0004;
inline constexpr std::uintptr_t MK_CONTROL = 0x0008;

// Virtual-key codes. Letters and digits are their upper-case ASCII codes.
inline constexpr int VK_BACK = 8;
inline constexpr int VK_TAB = 9;
inline constexpr int VK_RETURN = 13;
inline constexpr int VK_SHIFT = 16;
inline constexpr int VK_CONTROL = 17;
inline constexpr int VK_MENU = 18;
inline constexpr int VK_PAUSE = 19;
inline constexpr int VK_CAPITAL = 20;
inline constexpr int VK_ESCAPE = 27;
inline constexpr int VK_SPACE = 32;
inline constexpr int VK_PRIOR = 33;
inline constexpr int VK_NEXT = 34;
inline constexpr int VK_END = 35;
inline constexpr int VK_HOME = 36;
inline constexpr int VK_LEFT = 37;
inline constexpr int VK_UP = 38;
inline constexpr int VK_RIGHT = 39;
inline constexpr int VK_DOWN = 40;
inline constexpr int VK_INSERT = 45;
inline constexpr int VK_DELETE = 46;
inline constexpr int VK_NUMPAD0 = 96;
inline constexpr int VK_MULTIPLY = 106;
inline constexpr int VK_ADD = 107;
inline constexpr int VK_SUBTRACT = 109;
inline constexpr int VK_DECIMAL = 110;
inline constexpr int VK_DIVIDE = 111;
inline constexpr int VK_F1 = 112;
inline constexpr int VK_F12 = 123;
inline constexpr int VK_NUMLOCK = 144;
inline constexpr int VK_SCROLL = 145;
inline constexpr int VK_OEM_1 = 186;       // ; :
inline constexpr int VK_OEM_PLUS = 187;    // = +
inline constexpr int VK_OEM_COMMA = 188;   // , <
inline constexpr int VK_OEM_MINUS = 189;   // - _
inline constexpr int VK_OEM_PERIOD = 190;  // . >
inline constexpr int VK_OEM_2 = 191;       // / ?
inline constexpr int VK_OEM_3 = 192;       // ` ~
inline constexpr int VK_OEM_4 = 219;       // [ {
inline constexpr int VK_OEM_5 = 220;       // \ |
inline constexpr int VK_OEM_6 = 221;       // ] }
inline constexpr int VK_OEM_7 = 222;       // ' "

// PC set-1 scan codes the input code asks about by number.
inline constexpr int SC_ESCAPE = 1;
inline constexpr int SC_TAB = 15;
inline constexpr int SC_LSHIFT = 42;
inline constexpr int SC_RSHIFT = 54;
inline constexpr int SC_F1 = 59;
inline constexpr int SC_SCROLL = 70;

// A key as the messages describe it.
struct KeyCode {
    int vk = 0;
    int scan = 0;
    bool extended = false;

    friend bool operator==(const KeyCode&, const KeyCode&) = default;
};

// The point of a mouse message: x in the low 16 bits, y in the high 16 bits.
constexpr std::intptr_t MakePointParam(int x, int y) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(x) & 0xFFFFu) |
                                      ((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16));
}
constexpr int PointX(std::intptr_t lParam) {
    return static_cast<std::int16_t>(static_cast<std::uint32_t>(lParam) & 0xFFFFu);
}
constexpr int PointY(std::intptr_t lParam) {
    return static_cast<std::int16_t>((static_cast<std::uint32_t>(lParam) >> 16) & 0xFFFFu);
}

// Key data of key messages: repeat count in bits 0-15, scan code in 16-23, the
// extended-key flag in bit 24, Alt held in bit 29, "was down before" in bit 30
// and "being released" in bit 31.
struct KeyFlags {
    bool altDown = false;
    bool wasDown = false;
    bool releasing = false;
};
constexpr std::intptr_t MakeKeyParam(const KeyCode& key, KeyFlags flags) {
    std::uint32_t bits = 1u | ((static_cast<std::uint32_t>(key.scan) & 0xFFu) << 16);
    if (key.extended) bits |= 1u << 24;
    if (flags.altDown) bits |= 1u << 29;
    if (flags.wasDown) bits |= 1u << 30;
    if (flags.releasing) bits |= 1u << 31;
    return static_cast<std::intptr_t>(bits);
}
constexpr int KeyScanCode(std::intptr_t lParam) { return static_cast<int>((lParam >> 16) & 0xFF); }
constexpr bool KeyExtended(std::intptr_t lParam) { return ((lParam >> 24) & 1) != 0; }

constexpr bool IsMouseMessage(std::uint32_t message) {
    return message >= WM_MOUSEMOVE && message <= WM_RBUTTONDBLCLK;
}
constexpr bool IsKeyMessage(std::uint32_t message) {
    return message >= WM_KEYDOWN && message <= WM_SYSKEYUP;
}

// The main window's accelerator table maps Alt+"?" and Alt+"/" (the same key)
// to a command nobody handles, so the main loop swallows these key presses.
// Modal loops do not consult the table.
constexpr bool IsAcceleratorKey(const Msg& msg) {
    return msg.message == WM_SYSKEYDOWN && msg.wParam == static_cast<std::uintptr_t>(VK_OEM_2);
}

}  // namespace quillon::platform
