/*
 * Tests the spinner, a value field with up and down arrows, on a panel that also holds a second
 * button. Send puts each message through the translation steps and the panel's input pass. RunFor
 * lets the scripted clock run and delivers the timer messages it brings, recording each change of
 * the value. SetUp must start the toolkit before it sets the range 0..100 in steps of 1, sets the
 * value 10 and opens the panel.
 */
#include <utility>
#include <vector>

#include "ui/controls.h"
#include "ui_test_support.h"

namespace quillon::test {
namespace {

class SpinnerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        spinner_.SetRange(0, 100, 1);
        spinner_.SetValue(10);
        panel_.Open();
    }
    // Lets the scripted clock run in 10 ms steps, handing every timer message
    // to the panel; returns (time, value) for each change of the value.
    std::vector<std::pair<int, int>> RunFor(int ms) {
        std::vector<std::pair<int, int>> changes;
        // t counts from the start of this call. In the first test the press happens at time 0, so
        // the times are the delays since the press.
        for (int t = 10; t <= ms; t += 10) {
            clock_.Advance(10);
            Msg msg;
            // Drains everything that became due in this step before the clock moves on.
            while (queue_.PeekMessage(msg)) {
                const int before = spinner_.GetValue();
                Send(msg, panel_);
                if (spinner_.GetValue() != before) changes.emplace_back(t, spinner_.GetValue());
            }
        }
        return changes;
    }
    void TypeKey(int vk) { Press(panel_, vk, 0); }

    UiPanel panel_{nullptr, 0, 0, 800, 600};
    UiSpinner spinner_{&panel_, 100, 100, 60};  // up arrow 163..177 x 100..109
    UiSkinButton other_{&panel_, 400, 400, 100, 30, "Other"};
};

// The press steps 10 to 11 at once. Repeats come at 500, 1000 ... 2500, where the fifth repeat
// gives 16, then every 50 ms: 2550, 2600, 2650. RunFor(2690) stops just before 2700.
TEST_F(SpinnerTest, HeldArrowStepsAtOnceThenEvery500ThenEvery50FromTheFifthRepeat) {
    Send(Mouse(WM_LBUTTONDOWN, 170, 105), panel_);
    EXPECT_EQ(spinner_.GetValue(), 11);
    const std::vector<std::pair<int, int>> expected = {{500, 12},  {1000, 13}, {1500, 14}, {2000, 15},
                                                       {2500, 16}, {2550, 17}, {2600, 18}, {2650, 19}};
    EXPECT_EQ(RunFor(2690), expected);
    Send(Mouse(WM_LBUTTONUP, 170, 105), panel_);
    // After the release, a further second brings no change.
    EXPECT_TRUE(RunFor(1000).empty());
    EXPECT_EQ(spinner_.Field().GetText(), "19");
}

TEST_F(SpinnerTest, HeldArrowStopsAtTheEndsOfTheRange) {
    spinner_.SetValue(99);
    Send(Mouse(WM_LBUTTONDOWN, 170, 105), panel_);
    // From 99 the press reaches 100 at once, and three seconds of repeats stay there.
    RunFor(3000);
    EXPECT_EQ(spinner_.GetValue(), 100);
    Send(Mouse(WM_LBUTTONUP, 170, 105), panel_);
    spinner_.SetValue(1);
    Send(Mouse(WM_LBUTTONDOWN, 170, 115), panel_);  // down arrow
    // From 1 the press gives 0 at once, and the repeat at 500 cannot go lower.
    RunFor(600);
    EXPECT_EQ(spinner_.GetValue(), 0);
    Send(Mouse(WM_LBUTTONUP, 170, 115), panel_);
}

TEST_F(SpinnerTest, LeavingTheArrowWhileHeldStopsTheRepeat) {
    Send(Mouse(WM_LBUTTONDOWN, 170, 105), panel_);
    // Moving off the arrow must stop the timer, so only the press's own step remains.
    Send(Mouse(WM_MOUSEMOVE, 300, 300), panel_);
    EXPECT_TRUE(RunFor(1000).empty());
    EXPECT_EQ(spinner_.GetValue(), 11);
}

TEST_F(SpinnerTest, TypedValuesAreCheckedAndHeldToTheRange) {
    // 110, 110 lies inside the field, left of the arrows that begin at 163.
    Click(panel_, 110, 110);  // into the field, caret at the end
    TypeKey('X');
    EXPECT_EQ(spinner_.Field().GetText(), "10");  // a letter puts the value back
    spinner_.Field().SetSelection(0, 2);
    TypeKey(VK_BACK);
    EXPECT_EQ(spinner_.Field().GetText(), "");
    EXPECT_EQ(spinner_.GetValue(), 10);  // an empty field keeps the value
    TypeKey('5');
    TypeKey('0');
    TypeKey('0');
    // The field reads "500", but the value is held to the top of the range.
    EXPECT_EQ(spinner_.GetValue(), 100);
    // Tab takes the focus away, and the field then shows the held value.
    Press(panel_, VK_TAB, SC_TAB);
    EXPECT_EQ(spinner_.Field().GetText(), "100");

    Click(panel_, 110, 110);
    // The arrow keys are sent as extended keys and step by 1. Two steps up from 99 still stop at
    // 100.
    Press(panel_, VK_DOWN, 80, true);
    EXPECT_EQ(spinner_.GetValue(), 99);
    Press(panel_, VK_UP, 72, true);
    Press(panel_, VK_UP, 72, true);
    EXPECT_EQ(spinner_.GetValue(), 100);
}

TEST_F(SpinnerTest, EmptiedFieldShowsTheValueWhenTheFocusLeaves) {
    Click(panel_, 110, 110);
    spinner_.Field().SetSelection(0, 2);
    TypeKey(VK_DELETE);
    EXPECT_EQ(spinner_.Field().GetText(), "");
    // Leaving the field with Tab puts the unchanged value back into it.
    Press(panel_, VK_TAB, SC_TAB);
    EXPECT_EQ(spinner_.Field().GetText(), "10");
    EXPECT_EQ(spinner_.GetValue(), 10);
}

}  // namespace
}  // namespace quillon::test
