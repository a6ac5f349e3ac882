/*
 * Drives the toolkit's skin buttons, check boxes and radio buttons with mouse and key messages
 * sent through a panel, checking press state, focus, the command event raised and caption sizing.
 * The radio fixture builds three buttons in one group with the first selected.
 */
#include <memory>

#include "ui/controls.h"
#include "ui_test_support.h"

namespace quillon::test {
namespace {

class ButtonsTest : public UiTest {
protected:
    UiPanel panel_{nullptr, 0, 0, 800, 600};
};

// Pressing inside and sliding off drops the press, so the release outside gives no command though
// focus stays; a press and release inside gives exactly one, and both presses play the sound.
TEST_F(ButtonsTest, SkinButtonCommandsOnlyOnReleaseInside) {
    UiSkinButton other(&panel_, 300, 100, 100, 30, "Other");
    UiSkinButton ok(&panel_, 100, 100, 100, 30, "&OK");
    panel_.Open();
    Send(Mouse(WM_LBUTTONDOWN, 150, 115), panel_);
    EXPECT_TRUE(ok.IsPressed());
    Send(Mouse(WM_MOUSEMOVE, 250, 115), panel_);
    EXPECT_FALSE(ok.IsPressed());
    Send(Mouse(WM_LBUTTONUP, 250, 115), panel_);
    EXPECT_NE(uiEvent.kind, kUiCommand);
    EXPECT_EQ(ok.GetFocusState(), kFocused);

    int commands = 0;
    for (const Msg& m : {Mouse(WM_LBUTTONDOWN, 150, 115), Mouse(WM_LBUTTONUP, 150, 115),
                         Mouse(WM_MOUSEMOVE, 150, 115)}) {
        Send(m, panel_);
        if (uiEvent.kind == kUiCommand && uiEvent.sourceId == ok.GetId()) ++commands;
    }
    EXPECT_EQ(commands, 1);
    EXPECT_EQ(sounds_, (std::vector<std::string>{"button.wav", "button.wav"}));
}

TEST_F(ButtonsTest, SkinButtonAnswersEnterWhenFocusedAndItsHotKeyAlways) {
    UiSkinButton first(&panel_, 10, 10, 100, 30, "&Yes");
    UiSkinButton second(&panel_, 200, 10, 100, 30, "&No");
    panel_.Open();
    // Enter fires the first button, which holds the focus when the panel opens; N then fires the
    // second without focusing it first.
    Press(panel_, VK_RETURN, 28);
    EXPECT_EQ(uiEvent.kind, kUiCommand);
    EXPECT_EQ(uiEvent.sourceId, first.GetId());
    Press(panel_, 'N', 49);
    EXPECT_EQ(uiEvent.kind, kUiCommand);
    EXPECT_EQ(uiEvent.sourceId, second.GetId());
}

TEST_F(ButtonsTest, DisabledButtonTakesNoInput) {
    UiSkinButton button(&panel_, 10, 10, 100, 30, "&Go");
    panel_.Open();
    // With SetNoFocus set, neither a click inside nor the hot key gives a command or a press.
    button.SetNoFocus(true);
    Click(panel_, 50, 25);
    Press(panel_, 'G', 34);
    EXPECT_NE(uiEvent.kind, kUiCommand);
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(ButtonsTest, CheckBoxTogglesOnReleaseSpaceAndHotKey) {
    UiSkinButton before(&panel_, 300, 300, 100, 30, "Other");
    UiCheckBox box(&panel_, 10, 10, "&Sound");
    panel_.Open();
    Click(panel_, 15, 18);
    EXPECT_TRUE(box.IsChecked());
    EXPECT_EQ(panel_.Controls()->Current(), &box);
    Press(panel_, VK_SPACE, 57);
    EXPECT_FALSE(box.IsChecked());
    EXPECT_EQ(uiEvent.kind, kUiCommand);

    // The hot key works unfocused and brings the focus along.
    Press(panel_, VK_TAB, SC_TAB);
    ASSERT_EQ(panel_.Controls()->Current(), &before);
    Press(panel_, 'S', 31);
    EXPECT_TRUE(box.IsChecked());
    EXPECT_EQ(panel_.Controls()->Current(), &box);
    // An Alt-key message with the hot letter toggles the box as well.
    Send({WM_SYSKEYDOWN, 'S', 0}, panel_);
    EXPECT_FALSE(box.IsChecked());
}

TEST_F(ButtonsTest, CaptionWidthsFallBackWithoutFonts) {
    UiShutdown();
    StartToolkit(kUiSecondInputPass);  // no font files
    UiCheckBox box(&panel_, 0, 0, "&Four");
    // Without fonts each caption character counts a fixed width, 8 px for a check box and 7 for a
    // radio button, and the hot-key marker adds nothing: four letters give 8 * 4 + 19.
    EXPECT_EQ(box.GetWidth(), 8 * 4 + 19);
    UiRadioGroup group(&panel_, 0, 0);
    UiRadioButton radio(&group, 0, 0, "Four");
    EXPECT_EQ(radio.GetWidth(), 7 * 4 + 19);
}

TEST_F(ButtonsTest, LongCaptionWrapsAtTheLastSpaceThatFits) {
    UiShutdown();
    StartToolkit(kUiSecondInputPass);
    UiCheckBox box(&panel_, 0, 0, "Flip cards over", kEraseFill, 90);  // 15 chars, 120 px
    // "Flip cards" is 10 characters, 80 px, and fits the 90 px limit, so it wraps there and the
    // width follows the limit, not the text.
    EXPECT_TRUE(box.IsWrapped());
    EXPECT_EQ(box.FirstLine(), "Flip cards");
    EXPECT_EQ(box.SecondLine(), "over");
    EXPECT_EQ(box.GetWidth(), 90 + 19);
}

class RadioTest : public ButtonsTest {
protected:
    void SetUp() override {
        ButtonsTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            const char* captions[] = {"&None", "&1", "&Infinite"};
            radios_.push_back(std::make_unique<UiRadioButton>(&group_, 0, 20 * i, captions[i]));
        }
        group_.Select(radios_[0].get());
        panel_.Open();
    }
    int Selected() const { return group_.SelectedIndex(); }

    UiRadioGroup group_{&panel_, 50, 50};
    std::vector<std::unique_ptr<UiRadioButton>> radios_;
};

TEST_F(RadioTest, ClickSelectsOneButtonOnly) {
    EXPECT_EQ(Selected(), 0);
    // The group sits at y 50 and the third button 40 below it, so y 98 lands inside the third
    // button.
    Click(panel_, 55, 50 + 20 * 2 + 8);
    EXPECT_EQ(Selected(), 2);
    EXPECT_FALSE(radios_[0]->IsChecked());
}

TEST_F(RadioTest, HotKeySelectsAndArrowsMoveTheSelection) {
    Press(panel_, 'I', 23);
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(panel_.Controls()->Current(), &group_);
    // From the last button Down wraps to the first, and Up from the first wraps back to the last.
    Press(panel_, VK_DOWN, 80, true);  // wraps to the first
    EXPECT_EQ(Selected(), 0);
    Press(panel_, VK_UP, 72, true);
    EXPECT_EQ(Selected(), 2);
    Send({WM_SYSKEYDOWN, '1', 0}, panel_);
    EXPECT_EQ(Selected(), 1);
}

}  // namespace
}  // namespace quillon::test
