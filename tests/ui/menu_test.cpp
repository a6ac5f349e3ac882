/*
 * Tests a menu bar with two titles on an 800x600 panel, driven by Alt hot keys, arrow keys and the
 * mouse. SetUp builds a Game menu of three commands, and an Options menu with a checkable item, an
 * item that takes no focus and one flagged to send no command. It then opens the panel and clears
 * the recorded sounds, so each test sees only its own. Commands are checked through the kind and
 * source id in the shared uiEvent, and the bar's open title and UiPopupState show whether a menu
 * is up.
 */
#include "ui/menus.h"
#include "ui_test_support.h"

namespace quillon::test {
namespace {

class MenuTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        UiMenu& game = *bar_.AddTitle(0, 0, "&Game").Menu();
        game.AddItem("&Undo", 1005);
        game.AddItem("&Pause", 1006);
        game.AddItem("&New Deal", 1000);
        UiMenu& options = *bar_.AddTitle(101, 48, "&Options").Menu();
        options.AddItem("&Sound Effects", 1112, kMenuItem | kMenuCheckable).SetChecked(true);
        options.AddItem("&Disabled", 1113).SetNoFocus(true);
        options.AddItem("&Separator", 1114, kMenuItem | kMenuNoCommand);
        panel_.Open();
        sounds_.clear();
    }
    int ItemCentreY(int title, int index) const {
        const UiMenuButton& item = bar_.Title(title).Menu()->Item(index);
        // The vertical centre of an item, where the tests click or release to hit it.
        return item.GetY() + item.GetHeight() / 2;
    }
    bool Commanded(int id) const { return uiEvent.kind == kUiCommand && uiEvent.sourceId == id; }

    UiPanel panel_{nullptr, 0, 0, 800, 600};
    UiMenuBar bar_{&panel_, 54, 2};
};

TEST_F(MenuTest, AltHotKeyOpensArrowsMoveAndEnterCommands) {
    // Alt+G opens the Game title through its hot key and shows its menu.
    Send({WM_SYSKEYDOWN, 'G', 0}, panel_);
    ASSERT_EQ(bar_.OpenTitleIndex(), 0);
    EXPECT_EQ(UiPopupState(), 1);
    EXPECT_TRUE(bar_.Title(0).Menu()->IsShown());
    Press(panel_, VK_RIGHT, 77, true);
    EXPECT_EQ(bar_.OpenTitleIndex(), 1);
    EXPECT_FALSE(bar_.Title(0).Menu()->IsShown());
    Press(panel_, VK_RIGHT, 77, true);  // wraps to the first title
    EXPECT_EQ(bar_.OpenTitleIndex(), 0);
    Press(panel_, VK_DOWN, 80, true);
    // Two presses of Down leave item 1, Pause, highlighted, and Enter then sends its command,
    // 1006.
    Press(panel_, VK_DOWN, 80, true);
    EXPECT_EQ(bar_.Title(0).Menu()->HighlightedIndex(), 1);
    Press(panel_, VK_RETURN, 28);
    EXPECT_TRUE(Commanded(1006));
    EXPECT_FALSE(bar_.IsOpen());
    EXPECT_EQ(UiPopupState(), 0);
}

TEST_F(MenuTest, EscapeAndAPressOutsideClose) {
    Send({WM_SYSKEYDOWN, 'O', 0}, panel_);
    ASSERT_TRUE(bar_.IsOpen());
    Press(panel_, VK_ESCAPE, 1);
    EXPECT_FALSE(bar_.IsOpen());

    Click(panel_, 60, 10);  // on the first title
    ASSERT_EQ(bar_.OpenTitleIndex(), 0);
    // A press outside the menu closes it and is used up, so the event passed on shows the mouse
    // idle.
    Send(Mouse(WM_LBUTTONDOWN, 500, 400), panel_);
    EXPECT_FALSE(bar_.IsOpen());
    EXPECT_EQ(uiEvent.mouseState, kMouseIdle);  // nothing below sees that press
    Send(Mouse(WM_LBUTTONUP, 500, 400), panel_);
}

TEST_F(MenuTest, PointerOpensHighlightsAndReleaseOverAnItemCommands) {
    Send(Mouse(WM_LBUTTONDOWN, 100, 12), panel_);
    ASSERT_EQ(bar_.OpenTitleIndex(), 0);
    // Opening a menu with the mouse plays the button sound once.
    EXPECT_EQ(sounds_, std::vector<std::string>{"button.wav"});
    // Moving onto another title switches menus while one is open.
    Send(Mouse(WM_MOUSEMOVE, 200, 12), panel_);
    EXPECT_EQ(bar_.OpenTitleIndex(), 1);
    Send(Mouse(WM_MOUSEMOVE, 100, 12), panel_);
    EXPECT_EQ(bar_.OpenTitleIndex(), 0);
    Send(Mouse(WM_MOUSEMOVE, 100, ItemCentreY(0, 2)), panel_);
    EXPECT_EQ(bar_.Title(0).Menu()->HighlightedIndex(), 2);
    // Releasing the button over New Deal sends 1000 and closes the bar.
    Send(Mouse(WM_LBUTTONUP, 100, ItemCentreY(0, 2)), panel_);
    EXPECT_TRUE(Commanded(1000));
    EXPECT_FALSE(bar_.IsOpen());
}

TEST_F(MenuTest, DisabledAndNoCommandItemsStayQuiet) {
    for (int index : {1, 2}) {
        Click(panel_, 200, 12);
        ASSERT_TRUE(bar_.IsOpen());
        // Item 1 takes no focus and item 2 sends no command, so neither click produces a command.
        // Escape closes the bar before the next pass.
        Click(panel_, 200, ItemCentreY(1, index));
        EXPECT_NE(uiEvent.kind, kUiCommand) << index;
        Press(panel_, VK_ESCAPE, 1);
    }
}

TEST_F(MenuTest, ItemHotKeysCommandWhileTheMenuIsOpen) {
    Send({WM_SYSKEYDOWN, 'O', 0}, panel_);
    // While Options is open, S matches the hot key of Sound Effects.
    Press(panel_, 'S', 31);
    EXPECT_TRUE(Commanded(1112));
}

TEST_F(MenuTest, MenusStayOnThePageAndClearingEmptiesThem) {
    UiMenuBar far(&panel_, 700, 2);
    UiMenu& menu = *far.AddTitle(0, 0, "&Far").Menu();
    // The title sits at x 700, but its menu is pulled in so that its right edge stays on the
    // 800-pixel page.
    EXPECT_EQ(menu.GetX() + menu.GetWidth(), 800);
    menu.AddItem("&One", 1);
    const int oneItem = menu.GetHeight();
    menu.AddItem("&Two", 2);
    // Each new item adds its own height minus the two edges, which the first item already counted:
    // two items are 2 * oneItem - 2 * kEdge tall.
    EXPECT_EQ(menu.GetHeight(), 2 * oneItem - 2 * UiMenu::kEdge);
    menu.Clear();
    EXPECT_EQ(menu.ItemCount(), 0);
}

}  // namespace
}  // namespace quillon::test
