/*
 * Turns platform messages into the global input records in two stages. TranslateMessageToInput
 * only stores each message's raw facts in uiRawInput, or in the few uiEvent fields a message fills
 * directly. The Translate* steps then build the finished uiEvent from that state, so they must run
 * after the messages of a turn are stored and before any ProcessInput reads uiEvent. Key-state
 * questions go through the installed UiKeyState, and mouse state carries over between passes in
 * uiRawInput.previousMouseState.
 */
#include "ui/ui_input.h"

#include "platform/message_queue.h"

#include <array>
#include <cctype>

namespace quillon {

UiEvent uiEvent;
UiRawInput uiRawInput;

namespace {

using namespace platform;

// Null until UiSetKeyState runs; while null, no key reads as down and Caps Lock reads as off.
const UiKeyState* keyState = nullptr;

bool KeyDown(int scan) { return keyState != nullptr && keyState->IsKeyDown(scan); }
bool CapsLockOn() { return keyState != nullptr && keyState->IsCapsLockOn(); }
bool ShiftDown() { return KeyDown(SC_LSHIFT) || KeyDown(SC_RSHIFT); }

void StorePoint(std::intptr_t lParam) {
    uiRawInput.x = PointX(lParam);
    uiRawInput.y = PointY(lParam);
}

// Maps non-extended keypad scan codes to their characters, whatever the virtual key was; 0 means
// the scan code is not one of them.
int KeypadCharacter(int scan) {
    switch (scan) {
        case 71: return '7';
        case 72: return '8';
        case 73: return '9';
        case 75: return '4';
        case 76: return '5';
        case 77: return '6';
        case 79: return '1';
        case 80: return '2';
        case 81: return '3';
        case 82: return '0';
        case 83: return '.';
        default: return 0;
    }
}

// Shifted characters of the digit row and the punctuation keys; 0 leaves the character as it was.
int ShiftedSymbol(int vk) {
    static constexpr std::array<char, 10> digits = {')', '!', '@', '#', '$', '%', '^', '&', '*', '('};
    if (vk >= '0' && vk <= '9') return digits[vk - '0'];
    switch (vk) {
        case VK_OEM_1: return ':';
        case VK_OEM_PLUS: return '+';
        case VK_OEM_COMMA: return '<';
        case VK_OEM_MINUS: return '_';
        case VK_OEM_PERIOD: return '>';
        case VK_OEM_2: return '?';
        case VK_OEM_3: return '~';
        case VK_OEM_4: return '{';
        case VK_OEM_5: return '|';
        case VK_OEM_6: return '}';
        case VK_OEM_7: return '"';
        default: return 0;
    }
}

int PlainSymbol(int vk) {
    switch (vk) {
        case VK_OEM_1: return ';';
        case VK_OEM_PLUS: return '=';
        case VK_OEM_COMMA: return ',';
        case VK_OEM_MINUS: return '-';
        case VK_OEM_PERIOD: return '.';
        case VK_OEM_2: return '/';
        case VK_OEM_3: return '`';
        case VK_OEM_4: return '[';
        case VK_OEM_5: return '\\';
        case VK_OEM_6: return ']';
        case VK_OEM_7: return '\'';
        default: return 0;
    }
}

struct Navigation {
    int vk;
    int character;
    int kind;
};
// Each row gives a virtual key, the character to report and the event kind. The row for 15 matches
// because TranslateCharacter rewrites the pending key to 15 for Shift+Tab before this table is
// read.
constexpr std::array<Navigation, 12> kNavigation = {{
    {VK_TAB, VK_TAB, kUiTab},
    {15, 15, kUiShiftTab},
    {VK_PRIOR, 'I', kUiPageUp},
    {VK_NEXT, 'Q', kUiPageDown},
    {VK_END, 'O', kUiEnd},
    {VK_HOME, 'G', kUiHome},
    {VK_LEFT, 'K', kUiLeft},
    {VK_UP, 'H', kUiUp},
    {VK_RIGHT, 'M', kUiRight},
    {VK_DOWN, 'P', kUiDown},
    {VK_INSERT, 'R', kUiInsert},
    {VK_DELETE, 'S', kUiDelete},
}};

// Runs last in TranslateKeyboard, so the characters it sets are not changed by the Caps Lock step.
// Keys not in the table keep their character, except the keypad operators and the keys cleared to
// 0.
void ApplyNavigation(int vk) {
    for (const Navigation& nav : kNavigation) {
        if (nav.vk == vk) {
            uiEvent.character = nav.character;
            uiEvent.kind = nav.kind;
            return;
        }
    }
    switch (vk) {
        case VK_MULTIPLY: uiEvent.character = '*'; break;
        case VK_ADD: uiEvent.character = '+'; break;
        case VK_SUBTRACT: uiEvent.character = '-'; break;
        case VK_DIVIDE: uiEvent.character = '/'; break;
        case VK_SHIFT:
        case VK_PAUSE:
        case VK_NUMLOCK: uiEvent.character = 0; break;
        case VK_SCROLL:
            // Scroll Lock clears the character only when the stored scan code is SC_SCROLL.
            if (uiRawInput.scanCode == SC_SCROLL) uiEvent.character = 0;
            break;
        default: break;
    }
}

// With Caps Lock on, lowercase letters become uppercase, and uppercase letters become lowercase
// when Shift is also held. For example, Caps+Shift+A: the pending key gives 'A', the Shift branch
// leaves letters alone, and this step turns it into 'a'.
void ApplyCapsLock() {
    if (!CapsLockOn()) return;
    const int c = uiEvent.character;
    if (c >= 'a' && c <= 'z') {
        uiEvent.character = c - 'a' + 'A';
    } else if (c >= 'A' && c <= 'Z' && ShiftDown()) {
        uiEvent.character = c - 'A' + 'a';
    }
}

// True when the key came from the keypad or F1..F10 and was fully translated.
bool TranslateByScanCode() {
    // Extended keys skip the scan-code path and go through the virtual-key path.
    if (uiRawInput.extended) return false;
    const int scan = uiRawInput.scanCode;
    if (const int keypad = KeypadCharacter(scan); keypad != 0) {
        uiEvent.character = keypad;
        return true;
    }
    // F1..F10 only mark the key class; the character stays the low byte of the virtual key.
    if (scan >= SC_F1 && scan <= SC_F1 + 9) {
        uiEvent.keyClass = kKeyFunction;
        return true;
    }
    return false;
}

// Takes the pending key by reference because Shift+Tab rewrites it, and ApplyNavigation later
// reads the rewritten value.
void TranslateCharacter(int& pending) {
    if (TranslateByScanCode()) return;
    if (ShiftDown() && KeyDown(SC_TAB)) {
        pending = 15;
        uiEvent.character = 15;
        uiEvent.kind = kUiShiftTab;
        return;
    }
    const int vk = pending;
    if (ShiftDown()) {
        if (const int symbol = ShiftedSymbol(vk); symbol != 0) uiEvent.character = symbol;
    } else if (vk >= 'A' && vk <= 'Z') {
        uiEvent.character = vk - 'A' + 'a';
    } else if (const int symbol = PlainSymbol(vk); symbol != 0) {
        uiEvent.character = symbol;
    }
}

void ClearAltDigits() {
    uiRawInput.altCount = 0;
    uiRawInput.altDigits[0] = 0;
}

// An Alt code typed on the number keys or the keypad: its digits collect
// while Alt is held, and the number becomes one key press when a key is
// released. Returns the finished code, or -1.
int CollectAltCode() {
    // A key release ends the code. For example, the digits 3, 2, 1 give 321, and 321 & 0xFF gives
    // 65, so the result always lies in 0..255.
    if (uiEvent.keyClass == kKeyReleased && uiRawInput.altCount > 0) {
        int code = 0;
        for (int i = 0; i < uiRawInput.altCount; ++i) code = code * 10 + (uiRawInput.altDigits[i] - '0');
        ClearAltDigits();
        uiEvent.systemKey = 0;
        return code & 0xFF;
    }
    if (uiEvent.systemKey == kSystemKeyDown && uiEvent.param != VK_MENU) {
        int digit = static_cast<int>(uiEvent.param);
        if (digit >= VK_NUMPAD0 && digit <= VK_NUMPAD0 + 9) digit = digit - VK_NUMPAD0 + '0';
        // At most 9 digits are kept, which leaves room for the terminating zero in the 10-byte
        // buffer. Further digits are dropped.
        if (digit >= '0' && digit <= '9' && uiRawInput.altCount < 9) {
            uiRawInput.altDigits[uiRawInput.altCount++] = static_cast<char>(digit);
            uiRawInput.altDigits[uiRawInput.altCount] = 0;
        }
    }
    return -1;
}

}  // namespace

void UiResetInput() {
    uiEvent = UiEvent{};
    uiRawInput = UiRawInput{};
}

void UiReleaseMouseButtons() {
    uiRawInput.left = false;
    uiRawInput.right = false;
    uiRawInput.previousMouseState = kMouseIdle;
    uiEvent.mouseState = kMouseIdle;
}

void UiSetKeyState(const UiKeyState* keys) { keyState = keys; }

bool SourceKeyState::IsKeyDown(int scanCode) const { return source_.IsKeyDown(scanCode); }
bool SourceKeyState::IsCapsLockOn() const { return source_.IsCapsLockOn(); }

int TranslateMessageToInput(const Msg& msg) {
    // Cleared on every message so that they describe only the latest one.
    uiEvent.timerFlag = 0;
    uiEvent.systemKey = 0;
    switch (msg.message) {
        case WM_MOUSEMOVE:
            uiRawInput.moved = true;
            StorePoint(msg.lParam);
            return 1;
        case WM_LBUTTONDOWN:
            uiRawInput.left = true;
            StorePoint(msg.lParam);
            return 1;
        case WM_LBUTTONUP:
            uiRawInput.left = false;
            StorePoint(msg.lParam);
            return 1;
        case WM_RBUTTONDOWN:
            uiRawInput.right = true;
            StorePoint(msg.lParam);
            return 1;
        case WM_RBUTTONUP:
            uiRawInput.right = false;
            StorePoint(msg.lParam);
            return 1;
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
            return 1;
        case WM_KEYDOWN:
            // Only stored here; TranslateKeyboard translates the key later, once.
            uiRawInput.pendingKey = static_cast<int>(msg.wParam);
            uiRawInput.scanCode = KeyScanCode(msg.lParam);
            uiRawInput.extended = KeyExtended(msg.lParam);
            return 1;
        case WM_KEYUP:
            uiEvent.keyClass = kKeyReleased;
            // Reports only the low byte of the released key's virtual key.
            uiEvent.character = static_cast<int>(msg.wParam & 0xFF);
            return 1;
        case WM_SYSKEYDOWN:
            uiEvent.systemKey = kSystemKeyDown;
            uiEvent.param = msg.wParam;
            return 1;
        case WM_SYSKEYUP:
            uiEvent.systemKey = kSystemKeyUp;
            return 1;
        case WM_TIMER:
            uiEvent.param = msg.wParam;
            uiEvent.param2 = msg.lParam;
            uiEvent.timerFlag = kUiTimer;
            return 1;
        default:
            return 0;
    }
}

void TranslateKeyboard() {
    uiEvent.kind = kUiNone;
    uiEvent.character = 0;
    // A finished Alt code takes the place of any pending key and clears it.
    if (const int altCode = CollectAltCode(); altCode >= 0) {
        // The typed code stands as it is: no case or symbol mapping applies.
        uiEvent.character = altCode;
        uiEvent.keyClass = kKeyPress;
        uiRawInput.pendingKey = 0;
        return;
    }
    int pending = uiRawInput.pendingKey;
    // With no key down since the last pass, the event reports no key.
    if (pending == 0) {
        uiEvent.keyClass = kKeyNone;
        return;
    }
    // The low byte of the virtual key is the default character, which the later steps may replace.
    uiEvent.character = pending & 0xFF;
    uiEvent.keyClass = kKeyPress;
    TranslateCharacter(pending);
    ApplyCapsLock();
    ApplyNavigation(pending);
    // Cleared so the same key press is not reported again on the next pass.
    uiRawInput.pendingKey = 0;
}

void TranslateMouse() {
    const int previous = uiRawInput.previousMouseState;
    int state;
    // The left button is checked before the right one, so a right press made while the left is
    // down is not seen. Each Up state lasts exactly one pass and then becomes Idle.
    if (uiRawInput.left) {
        state = (previous == kMouseLeftDown || previous == kMouseLeftHeld) ? kMouseLeftHeld : kMouseLeftDown;
    } else if (previous == kMouseLeftDown || previous == kMouseLeftHeld) {
        state = kMouseLeftUp;
    } else if (previous == kMouseLeftUp) {
        state = kMouseIdle;
    } else if (uiRawInput.right) {
        state = (previous == kMouseRightDown || previous == kMouseRightHeld) ? kMouseRightHeld : kMouseRightDown;
    } else if (previous == kMouseRightDown || previous == kMouseRightHeld) {
        state = kMouseRightUp;
    } else if (previous == kMouseRightUp) {
        state = kMouseIdle;
    } else {
        state = uiRawInput.moved ? kMouseMoved : kMouseIdle;
    }
    uiRawInput.previousMouseState = state;
    uiEvent.mouseState = state;
    uiEvent.mouseX = uiRawInput.x;
    uiEvent.mouseY = uiRawInput.y;
}

void TranslateTimer() {
    if (uiEvent.timerFlag != 0) uiEvent.kind = kUiTimer;
}

void TranslateAltKey() {
    if (uiEvent.systemKey != 0) uiEvent.kind = kUiAltKey;
}

void TranslateInput() {
    TranslateKeyboard();
    TranslateMouse();
    TranslateTimer();
    TranslateAltKey();
}

}  // namespace quillon
