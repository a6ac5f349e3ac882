// The in-game menu bar every game shows: four menus whose captions are
// numbered strings, the pause item that names what it will do next, check
// marks on the music, sound and automatic-end switches and, for a game with
// rule options, the rule-settings and rules-page items. The bar sits on a
// page-sized toolkit panel; its owner draws it onto the table and feeds it
// each input message before the game sees it.
#pragma once

#include "app/preferences.h"
#include "engine/services.h"
#include "platform/messages.h"
#include "ui/choice_dialog.h"
#include "ui/menus.h"
#include "ui/screen.h"

namespace quillon::app {

// Commands of the menu that the program carries out itself; the rest go to
// the game (GameCommand, and 1114 / 1210 of a game with rule options).
enum ProgramCommand : int {
    kCommandCardBack = 1106,
    kCommandCardFace = 1109,
    kCommandSkin = 1110,
    kCommandMusic = 1111,
    kCommandSound = 1112,
    kCommandAutoGameOver = 1115,
    kCommandAbout = 1300,
    kCommandHelp = 1301,
};

// What one input message did to the menu bar.
struct MenuInput {
    // The message belongs to the menus: the game must not see it.
    bool consumed = false;
    // The command id of the item chosen, 0 when none.
    int command = 0;
};

class GameMenuBar final : public GameMenu {
public:
    static constexpr int kBarX = 54;
    static constexpr int kBarY = 2;
    // Title places on the bar, relative to it, and their rows in the menu
    // skin picture, in menu order.
    static constexpr int kTitleX[] = {0, 101, 202, 303};
    static constexpr int kTitleSkinRow[] = {0, 48, 24, 72};

    // The rule items: the settings dialog for a game whose options the
    // player edits, the rules page for every game with options.
    GameMenuBar(const StringLookup& strings, bool ruleSettingsItem, bool rulesPageItem);
    ~GameMenuBar() override;
    GameMenuBar(const GameMenuBar&) = delete;
    GameMenuBar& operator=(const GameMenuBar&) = delete;

    bool IsOpen() const override { return bar_.IsOpen(); }
    void ShowPaused(bool paused) override;
    // Check marks from the player's switches.
    void ShowSwitches(const Preferences& prefs);

    // Draws the bar onto the page, and the open menu over it.
    void Draw();
    // Closes an open menu, putting back what it covered.
    void CloseMenu() { bar_.CloseMenu(); }
    // Stores the message as the toolkit's input and runs the input pass.
    MenuInput HandleInput(const platform::Msg& msg);

    const UiMenuBar& Bar() const { return bar_; }

private:
    void BuildGameMenu(bool paused);
    void BuildOptionsMenu();
    bool IsItemCommand(int id) const;

    StringLookup strings_;
    bool ruleSettingsItem_;
    bool rulesPageItem_;
    UiPanel panel_;
    UiMenuBar bar_;
};

}  // namespace quillon::app
