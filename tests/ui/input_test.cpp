/*
 * Checks how raw window messages become the toolkit's input record. Each message goes through
 * TranslateMessageToInput and then TranslateInput, and the test reads the shared uiEvent. Shift
 * and Caps Lock come from the fixture's fake key state, not from the message. Other tests cover a
 * key being reported only once, Alt codes, timers, the mouse button states, and the parsing of &
 * hot-key marks in captions.
 */
#include "ui_test_support.h"

namespace quillon::test {
namespace {

class InputTest : public UiTest {
protected:
    UiEvent Translate(const Msg& msg) {
        // A result of 1 means the message counted as input. TranslateInput then fills uiEvent,
        // which is returned as a copy.
        EXPECT_EQ(TranslateMessageToInput(msg), 1);
        TranslateInput();
        return uiEvent;
    }
};

// One key message and the character, kind and key class it should produce.
struct KeyCase {
    const char* name;
    int vk;
    int scan;
    bool extended;
    bool shift;
    bool caps;
    int character;
    int kind;
    int keyClass;
};

TEST_F(InputTest, KeysTranslateToCharactersAndKinds) {
    // Caps Lock and Shift cancel each other on letters. The same scan code 71 gives '7' or Home
    // depending on the virtual key that comes with it.
    const KeyCase cases[] = {
        {"letter", 'A', 30, false, false, false, 'a', kUiNone, kKeyPress},
        {"shifted letter", 'A', 30, false, true, false, 'A', kUiNone, kKeyPress},
        {"caps letter", 'A', 30, false, false, true, 'A', kUiNone, kKeyPress},
        {"caps and shift", 'A', 30, false, true, true, 'a', kUiNone, kKeyPress},
        {"shifted digit", '2', 3, false, true, false, '@', kUiNone, kKeyPress},
        {"plain symbol", VK_OEM_7, 40, false, false, false, '\'', kUiNone, kKeyPress},
        {"shifted symbol", VK_OEM_7, 40, false, true, false, '"', kUiNone, kKeyPress},
        {"keypad 7, num lock on", VK_NUMPAD0 + 7, 71, false, false, false, '7', kUiNone, kKeyPress},
        {"keypad 7, num lock off", VK_HOME, 71, false, false, false, 'G', kUiHome, kKeyPress},
        {"arrow left", VK_LEFT, 75, true, false, false, 'K', kUiLeft, kKeyPress},
        {"page down", VK_NEXT, 81, true, false, false, 'Q', kUiPageDown, kKeyPress},
        {"delete", VK_DELETE, 83, true, false, false, 'S', kUiDelete, kKeyPress},
        {"tab", VK_TAB, SC_TAB, false, false, false, VK_TAB, kUiTab, kKeyPress},
        {"F1", VK_F1, SC_F1, false, false, false, 'p', kUiNone, kKeyFunction},
        {"keypad plus", VK_ADD, 78, false, false, false, '+', kUiNone, kKeyPress},
        {"pause clears", VK_PAUSE, 69, false, false, false, 0, kUiNone, kKeyPress},
        {"escape", VK_ESCAPE, 1, false, false, false, VK_ESCAPE, kUiNone, kKeyPress},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset before each case, so nothing from the previous key carries over.
        UiResetInput();
        keys_.down.clear();
        if (c.shift) keys_.down.insert(SC_LSHIFT);
        keys_.capsLock = c.caps;
        const UiEvent e = Translate(KeyDown(c.vk, c.scan, c.extended));
        EXPECT_EQ(e.character, c.character);
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.keyClass, c.keyClass);
    }
}

TEST_F(InputTest, ShiftTabIsReadFromTheKeyStates) {
    // The right shift key counts as well as the left one.
    keys_.down = {SC_RSHIFT, SC_TAB};
    const UiEvent e = Translate(KeyDown(VK_TAB, SC_TAB));
    EXPECT_EQ(e.kind, kUiShiftTab);
}

TEST_F(InputTest, KeyIsReportedOnceThenNoKey) {
    Translate(KeyDown('B', 48));
    // A key is reported on one message only; the next message, even a mouse move, has no key.
    EXPECT_EQ(Translate(Mouse(WM_MOUSEMOVE, 1, 1)).keyClass, kKeyNone);
}

TEST_F(InputTest, AltCodeBecomesOneKeyPressOnRelease) {
    // With Alt held, the top-row 6 and the keypad 5 both count as digits, and the code 65 comes
    // out as 'A' when Alt is released.
    Translate({WM_SYSKEYDOWN, VK_MENU, 0});
    Translate({WM_SYSKEYDOWN, '6', 0});
    Translate({WM_SYSKEYDOWN, VK_NUMPAD0 + 5, 0});
    const UiEvent e = Translate(KeyUp(VK_MENU, 56));
    EXPECT_EQ(e.keyClass, kKeyPress);
    EXPECT_EQ(e.character, 'A');
    // The digit count is cleared once the code has been typed.
    EXPECT_EQ(uiRawInput.altCount, 0);
    // The next release alone types nothing.
    EXPECT_EQ(Translate(KeyUp('X', 45)).keyClass, kKeyNone);
}

TEST_F(InputTest, AltKeyAndTimerSetTheirKinds) {
    UiEvent e = Translate({WM_SYSKEYDOWN, 'F', 0});
    EXPECT_EQ(e.kind, kUiAltKey);
    EXPECT_EQ(e.param, static_cast<std::uintptr_t>('F'));
    // The timer's wParam lands in param and its lParam in param2.
    e = Translate({WM_TIMER, 8000, 7});
    EXPECT_EQ(e.kind, kUiTimer);
    EXPECT_EQ(e.param, 8000u);
    EXPECT_EQ(e.param2, 7);
    // The flags last for one message only.
    e = Translate(Mouse(WM_MOUSEMOVE, 3, 4));
    EXPECT_EQ(e.kind, kUiNone);
}

TEST_F(InputTest, MouseStatesFollowTheButtons) {
    struct Step {
        Msg msg;
        int state;
    };
    const Step steps[] = {
        {Mouse(WM_LBUTTONDBLCLK, 5, 5), kMouseIdle},  // nothing has moved yet
        {Mouse(WM_MOUSEMOVE, 10, 20), kMouseMoved},
        {Mouse(WM_LBUTTONDOWN, 10, 20), kMouseLeftDown},
        {Mouse(WM_MOUSEMOVE, 11, 20), kMouseLeftHeld},
        {Mouse(WM_LBUTTONUP, 11, 20), kMouseLeftUp},
        {Mouse(WM_MOUSEMOVE, 12, 20), kMouseIdle},
        {Mouse(WM_RBUTTONDOWN, 12, 20), kMouseRightDown},
        {Mouse(WM_MOUSEMOVE, 12, 21), kMouseRightHeld},
        {Mouse(WM_RBUTTONUP, 12, 21), kMouseRightUp},
        {Mouse(WM_MOUSEMOVE, 12, 22), kMouseIdle},
        {Mouse(WM_MOUSEMOVE, 12, 23), kMouseMoved},
    };
    for (const Step& s : steps) {
        const UiEvent e = Translate(s.msg);
        EXPECT_EQ(e.mouseState, s.state) << "message " << s.msg.message;
    }
    // The event keeps the last pointer position.
    EXPECT_EQ(uiEvent.mouseX, 12);
    EXPECT_EQ(uiEvent.mouseY, 23);
}

TEST_F(InputTest, OtherMessagesAreNotInput) {
    // Non-input messages return 0, for a toolkit message as much as for a paint.
    EXPECT_EQ(TranslateMessageToInput({WM_PAINT, 0, 0}), 0);
    EXPECT_EQ(TranslateMessageToInput({WM_APP_SCRIPT, 1, 0}), 0);
}

TEST(HotKeyTest, CaptionsLoseTheirMarkAndKeepBothCases) {
    struct Case {
        const char* caption;
        const char* text;
        int hotKey;
        int other;
        int index;
    };
    // The & is removed and the character after it becomes the hot key, with its other case kept
    // alongside. The index is its position in the text without the &. A trailing & gives no key
    // but an index of 8, the length of "Trailing", and digits have the same character in both
    // cases.
    const Case cases[] = {
        {"&OK", "OK", 'O', 'o', 0},
        {"E&xit", "Exit", 'x', 'X', 1},
        {"Plain", "Plain", 0, 0, -1},
        {"Trailing&", "Trailing", 0, 0, 8},
        {"&1 card", "1 card", '1', '1', 0},
    };
    for (const Case& c : cases) {
        const HotKeyCaption parsed = ParseHotKey(c.caption);
        EXPECT_EQ(parsed.text, c.text) << c.caption;
        EXPECT_EQ(parsed.hotKey, c.hotKey) << c.caption;
        EXPECT_EQ(parsed.hotKeyOther, c.other) << c.caption;
        EXPECT_EQ(parsed.hotKeyIndex, c.index) << c.caption;
    }
    // The trailing-& caption has key 0, and even 0 does not match it.
    EXPECT_FALSE(MatchesHotKey(ParseHotKey("Trailing&"), 0));
    // The other case matches too, so 'X' works for E&xit.
    EXPECT_TRUE(MatchesHotKey(ParseHotKey("E&xit"), 'X'));
}

}  // namespace
}  // namespace quillon::test
