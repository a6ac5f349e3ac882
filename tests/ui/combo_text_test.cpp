/*
 * Tests a drop-down list and a one-line text field by sending mouse and key messages through a
 * panel and reading the controls' state back. ComboTest fills three items, selects the first and
 * opens the panel in SetUp, and its helpers work out click points from the field and from
 * ListRect. TextFieldTest opens its panel and clicks the field to focus it before each test, then
 * types through a helper that holds the left shift in the fake key state only for capitals. The
 * panels are declared before the controls that take their address, so each panel exists when its
 * children are built.
 */
#include <string>

#include "ui/controls.h"
#include "ui_test_support.h"

namespace quillon::test {
namespace {

class ComboTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        for (const char* item : {"Two", "Three", "Four"}) combo_.AddItem(item);
        combo_.Select(0);
        panel_.Open();
    }
    // The field is x 100..219, y 100..120; the list starts at y 123.
    void ClickField() { Click(panel_, 150, 110); }
    // List top, plus 5, plus 12 per item, plus 6 to reach the middle of the row: item 2 falls at y
    // 123 + 35 = 158.
    int ItemY(int index) const { return combo_.ListRect().y1 + 5 + 12 * index + 6; }

    UiPanel panel_{nullptr, 0, 0, 800, 600};
    UiComboBox combo_{&panel_, 100, 100, 120, 20};
    UiSkinButton button_{&panel_, 400, 400, 100, 30, "&OK"};
};

TEST_F(ComboTest, ListOfThreeIsFortyFourHighTwoPixelsBelowTheField) {
    const UiRect list = combo_.ListRect();
    // The field covers rows 100 to 120, which is 21 rows, and a 2-pixel gap follows it, so the
    // list starts at 123.
    EXPECT_EQ(list.y1, 100 + 21 + 2);
    EXPECT_EQ(list.y2 - list.y1 + 1, 44);
    EXPECT_EQ(list.x1, 100);
    EXPECT_EQ(list.x2, 219);
}

TEST_F(ComboTest, OpensOnClickHighlightsUnderThePointerAndSelectsOnPress) {
    ClickField();
    ASSERT_TRUE(combo_.IsDropped());
    // The popup state reads -1 while the list is open and 0 after it closes.
    EXPECT_EQ(UiPopupState(), -1);
    EXPECT_EQ(combo_.HighlightedIndex(), 0);  // the item equal to the edit text
    Send(Mouse(WM_MOUSEMOVE, 150, ItemY(2)), panel_);
    EXPECT_EQ(combo_.HighlightedIndex(), 2);
    Send(Mouse(WM_LBUTTONDOWN, 150, ItemY(2)), panel_);
    EXPECT_EQ(uiEvent.mouseState, kMouseIdle);  // the press is used up
    Send(Mouse(WM_LBUTTONUP, 150, ItemY(2)), panel_);
    EXPECT_FALSE(combo_.IsDropped());
    EXPECT_EQ(UiPopupState(), 0);
    EXPECT_EQ(combo_.GetText(), "Four");
    EXPECT_EQ(combo_.SelectedIndex(), 2);
}

TEST_F(ComboTest, PressOutsideClosesUnchangedAndOtherControlsWaitMeanwhile) {
    ClickField();
    // The press lands on the OK button while the list is down; it must only close the list.
    Click(panel_, 450, 415);  // on the button, while the list is open
    EXPECT_FALSE(combo_.IsDropped());
    EXPECT_EQ(combo_.GetText(), "Two");
    EXPECT_FALSE(button_.IsPressed());
    EXPECT_NE(uiEvent.kind, kUiCommand);
}

TEST_F(ComboTest, KeysMoveTheSelectionEnterTakesItEscapeCloses) {
    ClickField();
    Press(panel_, VK_DOWN, 80, true);
    Press(panel_, VK_DOWN, 80, true);
    Press(panel_, VK_DOWN, 80, true);  // stays on the last item
    EXPECT_EQ(combo_.HighlightedIndex(), 2);
    Press(panel_, VK_RETURN, 28);
    EXPECT_FALSE(combo_.IsDropped());
    EXPECT_EQ(combo_.GetText(), "Four");

    ClickField();
    // Escape closes the list without taking the item Up moved to, so the text stays "Four".
    Press(panel_, VK_UP, 72, true);
    Press(panel_, VK_ESCAPE, 1);
    EXPECT_FALSE(combo_.IsDropped());
    EXPECT_EQ(combo_.GetText(), "Four");
    // Keys are the combo's own while it has the focus: the button's hot key
    // does nothing.
    Press(panel_, 'O', 24);
    EXPECT_NE(uiEvent.kind, kUiCommand);
}

TEST_F(ComboTest, EmptyComboDoesNotOpenAndLongItemsAreCut) {
    // A 100-wide combo given 4 as its last argument; the text checks below expect items cut to
    // four characters.
    UiComboBox empty(&panel_, 300, 300, 100, 4);
    empty.Open();
    // With no items the click must leave the list closed.
    Click(panel_, 320, 310);
    EXPECT_FALSE(empty.IsDropped());
    empty.AddItem("Seventeen");
    empty.Select(0);
    EXPECT_EQ(empty.GetText(), "Seve");
    empty.Select(5);  // out of range: unchanged
    EXPECT_EQ(empty.GetText(), "Seve");
}

class TextFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel_.Open();
        Click(panel_, 20, 20);  // focus
    }
    void Type(const std::string& text) {
        // A letter is pressed as its upper-case virtual key, and the left shift is held only for
        // capitals, so 'h' sends 'H' without shift. The scan code is always 0.
        for (char c : text) {
            const bool upper = c >= 'A' && c <= 'Z';
            if (upper) keys_.down.insert(SC_LSHIFT);
            const int vk = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
            Press(panel_, vk, 0);
            keys_.down.erase(SC_LSHIFT);
        }
    }

    UiPanel panel_{nullptr, 0, 0, 800, 600};
    UiTextField field_{&panel_, 10, 10, 700, "Name:"};
};

TEST_F(TextFieldTest, EditingKeysMoveTheCaretAndChangeTheText) {
    Type("Jon");
    EXPECT_EQ(field_.GetText(), "Jon");
    // The caret moves from after "Jon" to after "Jo", so the 'h' typed next makes "John".
    Press(panel_, VK_LEFT, 75, true);
    Type("h");
    EXPECT_EQ(field_.GetText(), "John");
    // Home puts the caret at 0 and Delete removes the 'J'.
    Press(panel_, VK_HOME, 71, true);
    Press(panel_, VK_DELETE, 83, true);
    EXPECT_EQ(field_.GetText(), "ohn");
    Press(panel_, VK_END, 79, true);
    // Backspace at the end removes the 'n' and leaves the caret at 2.
    Press(panel_, VK_BACK, 14);
    EXPECT_EQ(field_.GetText(), "oh");
    EXPECT_EQ(field_.Caret(), 2);
    Press(panel_, VK_RETURN, 28);
    EXPECT_EQ(uiEvent.kind, kUiCommand);
    EXPECT_EQ(uiEvent.sourceId, field_.GetId());
}

TEST_F(TextFieldTest, TypingReplacesTheSelection) {
    field_.SetText("abcdef");
    // The selection 1..4 covers "bcd", end excluded, so typing X gives "aXef".
    field_.SetSelection(1, 4);
    Type("X");
    EXPECT_EQ(field_.GetText(), "aXef");
    field_.SetSelection(0, 2);
    Press(panel_, VK_BACK, 14);
    EXPECT_EQ(field_.GetText(), "ef");
}

TEST_F(TextFieldTest, OnlyPrintableCharactersUpToTheLimitsAreTaken) {
    Press(panel_, VK_F1, SC_F1);       // function key
    Press(panel_, VK_PAUSE, 69);       // no character
    Send(KeyDown(200, 0), panel_);     // a character outside 32..126
    EXPECT_EQ(field_.GetText(), "");
    // 150 characters are cut to kMaxLength, and typing once more does not add to it.
    field_.SetText(std::string(150, 'i'));
    EXPECT_EQ(field_.GetTextLength(), UiTextField::kMaxLength);
    Type("i");
    EXPECT_EQ(field_.GetTextLength(), UiTextField::kMaxLength);

    // A 60-pixel field: after 30 W presses it holds some text, but less than 40 pixels of it, so
    // the field is limited by width as well as by count.
    UiTextField narrow(&panel_, 10, 100, 60);
    narrow.Open();
    Click(panel_, 30, 110);
    for (int i = 0; i < 30; ++i) Press(panel_, 'W', 17);
    EXPECT_GT(narrow.GetTextLength(), 0);
    EXPECT_LT(UiTextWidth(narrow.GetText()), 60 - 20);
}

TEST_F(TextFieldTest, PressPlacesTheCaretAndDraggingSelects) {
    field_.SetText("abcdef");
    // The text starts 6 pixels in from the field's x of 10; a click one pixel past the width of
    // "abc" puts the caret at 3.
    const int left = 10 + 6;
    Click(panel_, left + UiTextWidth("abc") + 1, 20);
    EXPECT_EQ(field_.Caret(), 3);
    // Dragging backwards from after "e" to after "a" still reports the selection as 1..5, start
    // first; typing Z replaces "bcde" and leaves "aZf".
    Send(Mouse(WM_LBUTTONDOWN, left + UiTextWidth("abcde") + 1, 20), panel_);
    Send(Mouse(WM_MOUSEMOVE, left + UiTextWidth("a") + 1, 20), panel_);
    Send(Mouse(WM_LBUTTONUP, left + UiTextWidth("a") + 1, 20), panel_);
    EXPECT_EQ(field_.SelectionStart(), 1);
    EXPECT_EQ(field_.SelectionEnd(), 5);
    Type("Z");
    EXPECT_EQ(field_.GetText(), "aZf");
}

}  // namespace
}  // namespace quillon::test
