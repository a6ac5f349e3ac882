// The in-game menu bar: what each menu holds, the pause item and check marks,
// and which messages it keeps from the game.
#include <gtest/gtest.h>

#include <vector>

#include "../ui/ui_test_support.h"
#include "app/game_menu.h"
#include "app/strings.h"
#include "engine/solitaire_game.h"
#include "app_test_support.h"

namespace quillon::app {
namespace {

using namespace platform;
using test::KeyDown;
using test::Mouse;

// kGame and kOptions index the bar's titles from the left; the tests reach the third and fourth
// titles as plain 2 and 3.
constexpr int kGame = 0, kOptions = 1;
// Points the tests press or hover to hit the first and second titles; kTitleMiddleY lies within
// the bar's height.
constexpr int kGameTitleCentre = 100, kOptionsTitleCentre = 200, kTitleMiddleY = 12;

// Each test builds its own GameMenuBar on top of the UI test base, with item texts such as "Pause"
// and "Resume" coming from the real strings file.
class GameMenuTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A strings file that is missing or unreadable fails SetUp through ASSERT_TRUE, so the
        // test body never runs with an empty table.
        std::optional<StringTable> table = StringTable::Load(app_test::DataDir() / kStringsFileName);
        ASSERT_TRUE(table);
        strings_ = *table;
    }
    // The lookup captures this and reads strings_ on every call, so it is valid only while the
    // fixture lives; every menu bar here is a local of the test body.
    StringLookup Strings() const {
        return [this](int id) { return strings_.Get(id); };
    }
    // Collects one menu's item ids in display order, so a test can compare a whole menu at once;
    // the title must have a menu, since Menu() is dereferenced.
    static std::vector<int> Commands(const GameMenuBar& menu, int title) {
        std::vector<int> ids;
        const UiMenu& items = *menu.Bar().Title(title).Menu();
        for (int i = 0; i < items.ItemCount(); ++i) ids.push_back(items.Item(i).GetId());
        return ids;
    }
    // Finds the item by command id rather than by position, so a click lands on it wherever layout
    // puts it; the command must be in that menu, because ItemById is dereferenced.
    static Point ItemCentre(const GameMenuBar& menu, int title, int command) {
        const UiMenuButton& item = *menu.Bar().Title(title).Menu()->ItemById(command);
        return {item.GetX() + item.GetWidth() / 2, item.GetY() + item.GetHeight() / 2};
    }
    // Alt plus a key reaches the bar as WM_SYSKEYDOWN with the character in wParam.
    static MenuInput Alt(GameMenuBar& menu, char key) {
        return menu.HandleInput({WM_SYSKEYDOWN, static_cast<std::uintptr_t>(key), 0});
    }
    // A press followed by a release. The click counts as consumed if either half was, and takes
    // the release's command, falling back to the press's, because either half may be the one that
    // picks an item.
    static MenuInput Click(GameMenuBar& menu, Point at) {
        const MenuInput down = menu.HandleInput(Mouse(WM_LBUTTONDOWN, at.x, at.y));
        const MenuInput up = menu.HandleInput(Mouse(WM_LBUTTONUP, at.x, at.y));
        return {down.consumed || up.consumed, up.command != 0 ? up.command : down.command};
    }

    StringTable strings_;
};

TEST_F(GameMenuTest, FourMenusHoldTheirCommandsAndOnlyGamesWithOptionsGetTheRuleItems) {
    // No options; options with fixed values (the rules page alone); options
    // the player edits.
    for (const auto& [settingsItem, rulesItem] : {std::pair{false, false}, {false, true}, {true, true}}) {
        // The flags print as digits, e.g. "01" for the case with the rules page alone.
        SCOPED_TRACE(testing::Message() << settingsItem << rulesItem);
        GameMenuBar menu(Strings(), settingsItem, rulesItem);
        ASSERT_EQ(menu.Bar().TitleCount(), 4);
        // Titles start 101 pixels apart: 54, 155, 256 and 357.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(menu.Bar().Title(i).GetX(), 54 + 101 * i);
        std::vector<int> game{1005, 1006, 1000, 1007};
        // The settings item appears only for games with editable options, and the rules item for
        // any game with options; both go in before the last two items.
        if (settingsItem) game.push_back(1114);
        if (rulesItem) game.push_back(1210);
        game.insert(game.end(), {1003, 1004});
        EXPECT_EQ(Commands(menu, kGame), game);
        EXPECT_EQ(Commands(menu, kOptions), (std::vector<int>{1109, 1106, 1110, 1111, 1112, 1115}));
        EXPECT_EQ(Commands(menu, 2), std::vector<int>{1213});
        EXPECT_EQ(Commands(menu, 3), (std::vector<int>{1301, 1300}));
    }
}

TEST_F(GameMenuTest, PauseItemNamesWhatItWillDoAndSwitchesShowAsChecks) {
    GameMenuBar menu(Strings(), false, false);
    const UiMenu& game = *menu.Bar().Title(kGame).Menu();
    EXPECT_EQ(game.ItemById(kCommandPause)->GetText(), "Pause");
    menu.ShowPaused(true);
    EXPECT_EQ(game.ItemById(kCommandPause)->GetText(), "Resume");
    // Showing the paused state changes only the text: the item list stays the same, with neither
    // rule item since both flags are false.
    EXPECT_EQ(Commands(menu, kGame), (std::vector<int>{1005, 1006, 1000, 1007, 1003, 1004}));
    menu.ShowPaused(false);
    EXPECT_EQ(game.ItemById(kCommandPause)->GetText(), "Pause");

    Preferences prefs;
    prefs.musicEnabled = 1;
    prefs.soundEnabled = 0;
    prefs.autoGameOver = 1;
    // Each switch is shown as a check mark when its field is 1 and without one when it is 0.
    menu.ShowSwitches(prefs);
    const UiMenu& options = *menu.Bar().Title(kOptions).Menu();
    EXPECT_TRUE(options.ItemById(kCommandMusic)->IsChecked());
    EXPECT_FALSE(options.ItemById(kCommandSound)->IsChecked());
    EXPECT_TRUE(options.ItemById(kCommandAutoGameOver)->IsChecked());
}

// Every title opens with Alt and its hot key; the arrows move between menus
// even while the pointer rests on another title; the Escape that closes a
// menu is the menu's, the next one is the game's.
TEST_F(GameMenuTest, KeysOpenMoveAndCloseMenusWithoutThePointerTakingOver) {
    GameMenuBar menu(Strings(), false, false);
    for (const auto& [key, title] : {std::pair{'G', 0}, std::pair{'O', 1}, std::pair{'S', 2}, std::pair{'H', 3}}) {
        EXPECT_TRUE(Alt(menu, key).consumed) << key;
        EXPECT_EQ(menu.Bar().OpenTitleIndex(), title) << key;
        // With a menu open, Escape closes it and is consumed, so the game never sees it.
        EXPECT_TRUE(menu.HandleInput(KeyDown(VK_ESCAPE, 1)).consumed);
        EXPECT_FALSE(menu.IsOpen());
    }
    // With every menu closed, the pointer over a title neither opens it nor is consumed.
    EXPECT_FALSE(menu.HandleInput(Mouse(WM_MOUSEMOVE, kGameTitleCentre, kTitleMiddleY)).consumed);
    Alt(menu, 'O');
    EXPECT_TRUE(menu.HandleInput(KeyDown(VK_RIGHT, 77, true)).consumed);
    EXPECT_EQ(menu.Bar().OpenTitleIndex(), 2);
    // From the third title, two Lefts reach the first; the third Left wraps to the fourth title.
    menu.HandleInput(KeyDown(VK_LEFT, 75, true));
    menu.HandleInput(KeyDown(VK_LEFT, 75, true));
    EXPECT_EQ(menu.Bar().OpenTitleIndex(), 0);
    menu.HandleInput(KeyDown(VK_LEFT, 75, true));
    EXPECT_EQ(menu.Bar().OpenTitleIndex(), 3) << "Left wraps to the last menu";
    EXPECT_TRUE(menu.HandleInput(KeyDown(VK_ESCAPE, 1)).consumed);
    // The first Escape closed the menu; the second finds none open and passes to the game.
    EXPECT_FALSE(menu.HandleInput(KeyDown(VK_ESCAPE, 1)).consumed);
    EXPECT_FALSE(Alt(menu, 'Q').consumed) << "no menu has that hot key";
}

TEST_F(GameMenuTest, ItemsGiveTheirCommandsAndAPressOutsideOnlyCloses) {
    GameMenuBar menu(Strings(), true, true);
    EXPECT_TRUE(Click(menu, {kOptionsTitleCentre, kTitleMiddleY}).consumed);
    const MenuInput faces = Click(menu, ItemCentre(menu, kOptions, kCommandCardFace));
    EXPECT_EQ(faces.command, kCommandCardFace);
    // Picking an item closes its menu.
    EXPECT_FALSE(menu.IsOpen());

    Alt(menu, 'G');
    // 'S' alone, while the game menu is open, picks the rule settings item, which is present
    // because both flags are true.
    EXPECT_EQ(menu.HandleInput(KeyDown('S', 31)).command, kCommandRuleSettings) << "item hot key";

    Click(menu, {kGameTitleCentre, kTitleMiddleY});
    const MenuInput outside = Click(menu, {500, 400});
    EXPECT_TRUE(outside.consumed);
    EXPECT_EQ(outside.command, 0);
    EXPECT_FALSE(menu.IsOpen());
    // The press at the same spot as the previous one, now with every menu closed, passes to the
    // game.
    EXPECT_FALSE(Click(menu, {500, 400}).consumed) << "with every menu closed the press is the game's";
}

}  // namespace
}  // namespace quillon::app
