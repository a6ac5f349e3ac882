/*
 * Drives keyboard focus and mouse presses through bevel buttons on an 800x600 panel. The fixture
 * creates the buttons as children of the panel, opens it, then sends Tab or Shift+Tab presses
 * through the shared input helpers and reads the focused control back from the panel's child list.
 * Shift+Tab is made by marking the shift and tab scan codes as held in the fake key state for one
 * press only. The last test works a child list directly: its cursor, appending next to the cursor,
 * a missed search and moving the focus both ways.
 */
#include <memory>

#include "ui/controls.h"
#include "ui_test_support.h"

namespace quillon::test {
namespace {

class FocusTest : public UiTest {
protected:
    void Build(int count) {
        for (int i = 0; i < count; ++i) {
            // Buttons are 50 by 20 and placed 60 pixels apart, so button i covers x 10 + 60i to 59
            // + 60i. Button 2 covers 130 to 179, which is where the presses at x 140 land.
            buttons_.push_back(std::make_unique<UiBevelButton>(&panel_, 10 + 60 * i, 10, 50, 20, "B"));
        }
        // Opening the panel gives the focus to the first button, as the first test checks.
        panel_.Open();
    }
    UiElement* Focused() const { return panel_.Controls()->Current(); }
    void Tab() { Press(panel_, VK_TAB, SC_TAB); }
    void ShiftTab() {
        // The keys are held for this one press only; clearing them afterwards keeps later Tabs
        // unshifted.
        keys_.down = {SC_LSHIFT, SC_TAB};
        Press(panel_, VK_TAB, SC_TAB);
        keys_.down.clear();
    }

    UiPanel panel_{nullptr, 0, 0, 800, 600};
    // The buttons are owned through unique_ptr so that a test can destroy one while the panel
    // lives on.
    std::vector<std::unique_ptr<UiBevelButton>> buttons_;
};

TEST_F(FocusTest, TabWrapsFromTheLastToTheFirst) {
    Build(3);
    EXPECT_EQ(Focused(), buttons_[0].get());
    EXPECT_EQ(buttons_[0]->GetFocusState(), kFocused);
    Tab();
    Tab();
    EXPECT_EQ(Focused(), buttons_[2].get());
    EXPECT_EQ(buttons_[1]->GetFocusState(), kNotFocused);
    Tab();
    EXPECT_EQ(Focused(), buttons_[0].get());
    EXPECT_EQ(buttons_[2]->GetFocusState(), kNotFocused);
}

TEST_F(FocusTest, TabPassesOverASkippedFirstControl) {
    Build(3);
    buttons_[0]->SetFlags(kSkipOnTab);
    Tab();
    Tab();
    Tab();  // from the last: the first is skipped
    EXPECT_EQ(Focused(), buttons_[1].get());
}

TEST_F(FocusTest, ShiftTabWrapsBackwardsWithoutSkipping) {
    Build(3);
    // Going back from the first button wraps to the last one even though it is flagged to be
    // skipped on Tab.
    buttons_[2]->SetFlags(kSkipOnTab);
    ShiftTab();
    EXPECT_EQ(Focused(), buttons_[2].get());
    ShiftTab();
    EXPECT_EQ(Focused(), buttons_[1].get());
}

TEST_F(FocusTest, TabPassesOverControlsThatTakeNoFocus) {
    Build(2);
    // A static label takes no focus, so Tab goes from the second button straight back to the
    // first.
    UiStatic label(&panel_, 200, 200, 10, 10);
    Tab();
    Tab();  // over the label, back to the first button
    EXPECT_EQ(Focused(), buttons_[0].get());
}

TEST_F(FocusTest, TabEndsWhenNothingTakesFocus) {
    UiStatic a(&panel_, 0, 0, 10, 10);
    UiStatic b(&panel_, 20, 0, 10, 10);
    panel_.Open();
    Tab();
    ShiftTab();
    EXPECT_EQ(a.GetFocusState() + b.GetFocusState(), 0);
}

TEST_F(FocusTest, PressMovesTheFocusAndReleaseCommandsWithTheControlsId) {
    Build(3);
    // This press lands inside button 2. The panel reports the focus request, and the button stays
    // armed until the release.
    Send(Mouse(WM_LBUTTONDOWN, 140, 20), panel_);
    EXPECT_EQ(uiEvent.kind, kUiFocusRequest);
    EXPECT_EQ(uiEvent.sourceId, panel_.GetId());
    EXPECT_EQ(Focused(), buttons_[2].get());
    EXPECT_EQ(buttons_[2]->GetFocusState(), kArmed);
    EXPECT_EQ(buttons_[0]->GetFocusState(), kNotFocused);
    Send(Mouse(WM_LBUTTONUP, 140, 20), panel_);
    EXPECT_EQ(uiEvent.kind, kUiCommand);
    EXPECT_EQ(uiEvent.sourceId, buttons_[2]->GetId());
    EXPECT_EQ(buttons_[2]->GetFocusState(), kFocused);
}

TEST_F(FocusTest, RightPressRaisesItsOwnKind) {
    Build(1);
    Send(Mouse(WM_RBUTTONDOWN, 30, 20), panel_);
    EXPECT_EQ(uiEvent.kind, kUiRightPress);
    EXPECT_EQ(uiEvent.sourceId, buttons_[0]->GetId());
}

TEST_F(FocusTest, BorderPixelsAreOutsideTheControl) {
    Build(1);  // x 10..59, y 10..29
    for (auto [x, y] : {std::pair{10, 20}, {60, 20}, {30, 10}, {30, 30}}) {
        // Each press is followed by its release, so every point starts from the buttons up.
        Send(Mouse(WM_LBUTTONDOWN, x, y), panel_);
        EXPECT_NE(uiEvent.kind, kUiFocusRequest) << x << "," << y;
        Send(Mouse(WM_LBUTTONUP, x, y), panel_);
    }
}

TEST_F(FocusTest, RemovingTheFocusedControlMovesTheFocusOn) {
    Build(3);
    // Destroying the focused button passes the focus to the next one.
    buttons_[0].reset();
    EXPECT_EQ(Focused(), buttons_[1].get());
}

TEST(ChildListTest, AppendGoesAfterTheCursorAndFindMissesToTheTail) {
    UiPanel owner(nullptr, 0, 0, 10, 10);
    UiStatic a(nullptr, 0, 0, 1, 1), b(nullptr, 0, 0, 1, 1), c(nullptr, 0, 0, 1, 1);
    UiChildList list;
    list.Append(&a);
    list.Append(&b);
    ASSERT_TRUE(list.First());
    list.Append(&c);  // after the head
    EXPECT_EQ(list.At(1), &c);
    // After the failed search the cursor rests on the tail, which is b, because the list now runs
    // a, c, b.
    EXPECT_FALSE(list.Find(&owner));
    EXPECT_EQ(list.Item(), &b);
    // GoCurrent brings the cursor back to the focused item, a.
    list.GoCurrent();
    EXPECT_EQ(list.Item(), &a);
    // Moving the focus back from the head wraps to the tail, b, and moving it forward wraps back
    // to a.
    list.FocusPrev();
    EXPECT_EQ(list.Current(), &b);
    list.FocusNext();
    EXPECT_EQ(list.Current(), &a);
}

}  // namespace
}  // namespace quillon::test
