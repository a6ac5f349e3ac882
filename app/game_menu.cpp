#include "app/game_menu.h"

#include "engine/solitaire_game.h"
#include "engine/solitaire_game.h"
#include "ui/ui_toolkit.h"

namespace quillon::app {
namespace {

enum MenuIndex { kGameMenu, kOptionsMenu, kScoresMenu, kHelpMenu };

constexpr int kTitleStrings[] = {24, 25, 32, 34};
constexpr int kCheckItem = kMenuItem | kMenuCheckable;

struct MenuItem {
    int stringId;
    int command;
};

// The strings of the pause item: what choosing it will do.
constexpr int kPauseString = 39;
constexpr int kResumeString = 38;
constexpr MenuItem kRuleSettingsItem{65, kCommandRuleSettings};
constexpr MenuItem kRulesPageItem{66, kCommandViewRules};
constexpr MenuItem kLeaveItems[] = {{42, kCommandTitleScreen}, {43, kCommandQuit}};
constexpr MenuItem kScoresItems[] = {{33, kCommandHighScores}};
constexpr MenuItem kHelpItems[] = {{35, kCommandHelp}, {36, kCommandAbout}};

}  // namespace

GameMenuBar::GameMenuBar(const StringLookup& strings, bool ruleSettingsItem, bool rulesPageItem)
    : strings_(strings),
      ruleSettingsItem_(ruleSettingsItem),
      rulesPageItem_(rulesPageItem),
      panel_(nullptr, 0, 0, ui::kPageWidth, ui::kPageHeight),
      bar_(&panel_, kBarX, kBarY) {
    for (int i = 0; i < 4; ++i) bar_.AddTitle(kTitleX[i], kTitleSkinRow[i], strings_(kTitleStrings[i]));
    BuildGameMenu(false);
    BuildOptionsMenu();
    for (const MenuItem& item : kScoresItems) bar_.Title(kScoresMenu).Menu()->AddItem(strings_(item.stringId), item.command);
    for (const MenuItem& item : kHelpItems) bar_.Title(kHelpMenu).Menu()->AddItem(strings_(item.stringId), item.command);
    panel_.Open();
}

// Closing first gives the toolkit's popup state back.
GameMenuBar::~GameMenuBar() { bar_.CloseMenu(); }

void GameMenuBar::BuildGameMenu(bool paused) {
    UiMenu& menu = *bar_.Title(kGameMenu).Menu();
    menu.Clear();
    menu.AddItem(strings_(37), kCommandUndo);
    menu.AddItem(strings_(paused ? kResumeString : kPauseString), kCommandPause);
    menu.AddItem(strings_(40), kCommandNewDeal);
    menu.AddItem(strings_(41), kCommandGiveUp);
    if (ruleSettingsItem_) menu.AddItem(strings_(kRuleSettingsItem.stringId), kRuleSettingsItem.command);
    if (rulesPageItem_) menu.AddItem(strings_(kRulesPageItem.stringId), kRulesPageItem.command);
    for (const MenuItem& item : kLeaveItems) menu.AddItem(strings_(item.stringId), item.command);
}

void GameMenuBar::BuildOptionsMenu() {
    UiMenu& menu = *bar_.Title(kOptionsMenu).Menu();
    menu.AddItem(strings_(26), kCommandCardFace);
    menu.AddItem(strings_(27), kCommandCardBack);
    menu.AddItem(strings_(28), kCommandSkin);
    menu.AddItem(strings_(29), kCommandMusic, kCheckItem);
    menu.AddItem(strings_(30), kCommandSound, kCheckItem);
    menu.AddItem(strings_(31), kCommandAutoGameOver, kCheckItem);
}

void GameMenuBar::ShowPaused(bool paused) { BuildGameMenu(paused); }

void GameMenuBar::ShowSwitches(const Preferences& prefs) {
    const UiMenu& menu = *bar_.Title(kOptionsMenu).Menu();
    menu.ItemById(kCommandMusic)->SetChecked(prefs.musicEnabled != 0);
    menu.ItemById(kCommandSound)->SetChecked(prefs.soundEnabled != 0);
    menu.ItemById(kCommandAutoGameOver)->SetChecked(prefs.autoGameOver != 0);
}

void GameMenuBar::Draw() {
    GfxSetActiveBuffer(UiDrawingBuffer());
    bar_.Draw();
    if (bar_.IsOpen()) bar_.Title(bar_.OpenTitleIndex()).Menu()->Draw();
}

bool GameMenuBar::IsItemCommand(int id) const {
    for (int i = 0; i < bar_.TitleCount(); ++i) {
        if (bar_.Title(i).Menu()->ItemById(id) != nullptr) return true;
    }
    return false;
}

MenuInput GameMenuBar::HandleInput(const platform::Msg& msg) {
    const bool wasOpen = bar_.IsOpen();
    TranslateMessageToInput(msg);
    TranslateInput();
    // The pointer state stays "moved" until a button is used; a key must not
    // count as a move, or a menu opened by key would jump to the title under
    // the resting pointer.
    if (!platform::IsMouseMessage(msg.message) && uiEvent.mouseState == kMouseMoved) uiEvent.mouseState = kMouseIdle;
    panel_.ProcessInput();
    MenuInput result;
    if (uiEvent.kind == kUiCommand && IsItemCommand(uiEvent.sourceId)) result.command = uiEvent.sourceId;
    // A message that opened, moved in or closed a menu is the menu's alone:
    // the Escape or click that closes a menu must not reach the game too.
    result.consumed = wasOpen || bar_.IsOpen() || result.command != 0;
    return result;
}

}  // namespace quillon::app
