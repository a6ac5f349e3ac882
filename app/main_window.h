// The main window: its creation sequence (display depth, screen, intro, title
// screen, timers), the window procedure that routes every message to the
// title screen or the current game, switching games, and the destruction
// sequence. The program and the test driver both run it; the driver has no
// platform display and presents into memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "app/app_services.h"
#include "app/game_menu.h"
#include "app/program_commands.h"
#include "app/rule_settings.h"
#include "app/table_canvas.h"
#include "app/title_buttons.h"
#include "app/title_list.h"
#include "engine/solitaire_game.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/message_queue.h"
#include "platform/store.h"
#include "ui/screen.h"
#include "ui/ui_input.h"

namespace quillon {
class PlayerDialog;
}

namespace quillon::app {

class MainWindow;

using GameMaker = std::function<std::unique_ptr<SolitaireGame>(int id, CardCanvas&, GameServices&)>;

inline constexpr std::uintptr_t kTimerOne = 1;
inline constexpr std::uintptr_t kScorePanelTimer = 2;
inline constexpr std::uint32_t kTimerPeriodMs = 100;
inline constexpr int kDisplayModeRequiredString = 9;

struct WindowEnvironment {
    platform::MessageQueue& queue;
    const platform::Clock& clock;
    std::filesystem::path dataFolder;
    std::filesystem::path undoFolder;
    // The window, or nullptr when headless. The graphics layer's display
    // (installed with GfxSetDisplay) must already show into it.
    platform::Display* display = nullptr;
    // The depths of the 800 x 600 modes on offer.
    std::span<const int> offeredDepths;
    bool playIntro = true;
    // Reseeds every new game object (the driver's --seed).
    std::optional<std::uint32_t> seed;
    // Draws the table of a game; the window's own table over the screen
    // when nullptr.
    CardCanvas* canvas = nullptr;
    // The catalogue when empty; the catalogue's games need `store`.
    GameMaker makeGame;
    // The settings the games read their options from; also the players and
    // the high scores. Without it no player is asked for.
    platform::Store* store = nullptr;
    // Carries out a script command of the test driver (WM_APP_SCRIPT, with
    // the command's serial); such messages also arrive while a dialog runs
    // its own loop.
    std::function<void(MainWindow&, std::uintptr_t serial)> scriptCommand;
    // Sound effects and music; nullptr runs silent (the driver, or no sound card).
    audio::AudioSystem* audio = nullptr;
};

// How the player dialog ended.
enum class PlayerChoice { Chosen, Cancelled, Unanswered };

class MainWindow {
public:
    // Runs the creation sequence. nullptr with the text for the start-up
    // message box when no display depth can be used; nullptr with an empty
    // text when the player cancelled the player dialog at start.
    static std::unique_ptr<MainWindow> Create(WindowEnvironment environment, std::string& error);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // The window procedure.
    void HandleMessage(const platform::Msg& msg);
    // The destruction sequence; posts quit with code 0. Runs once.
    void Destroy();
    bool Destroyed() const { return destroyed_; }
    // Ends the program: at once, or, while a dialog runs its own loop under a
    // handler of this window, by posting quit so that the dialog and then the
    // main loop end first.
    void Close();

    // Starts game `id` as a click on its title entry does; nothing for an id
    // whose game cannot be made.
    void StartGame(int id);
    // Makes `name` the current player (added when new), remembers them as
    // the last player, loads their own preferences and puts their looks and
    // sound in force; only the name is kept when there is no store. While the
    // player dialog is open, `name` answers it instead, as if typed and
    // accepted.
    void SetPlayer(std::string name);
    // Runs the player dialog; a player chosen there becomes current.
    PlayerChoice ChoosePlayer();
    bool PlayerDialogOpen() const { return playerDialog_ != nullptr; }
    // True while the start-up or a handler of this window that may open a
    // dialog has not returned: a message handled now comes from the own loop
    // of a dialog or an end screen, and must not pull the game or the window
    // from under it.
    bool Busy() const { return busy_ > 0; }
    // Closes an open player dialog without an answer: the current player
    // stays (used by scripts that name no player).
    void DismissPlayerDialog();
    // Carries out a menu command for the current game, as choosing its item
    // does; nothing without a game.
    void RunCommand(int command);
    // "title\n" on the title screen, else the current game's table.
    std::string Dump() const;
    bool Screenshot(const std::filesystem::path& file) const;

    int DisplayDepth() const { return depth_; }
    ui::Screen& Screen() { return *screen_; }
    const TitleList& Titles() const { return titleList_; }
    SolitaireGame* CurrentGame() { return game_.get(); }
    AppServices& Services() { return services_; }
    // The current game's menu bar; nullptr on the title screen.
    const GameMenuBar* Menu() const { return menu_.get(); }

private:
    MainWindow(WindowEnvironment environment, int depth);
    void CreateScreenAndTitle();
    void StartTimers();
    bool ChooseStartingPlayer();
    void TakePlayer(std::string name);
    void ShowTitleScreen();
    bool RunTitleButtons();
    void StartToolkit();
    void StopToolkit();
    CardCanvas* Canvas();
    void HandleInput(const platform::Msg& msg);
    // The menu bar's input pass, then the game's; true when they used the
    // message.
    bool GameTakesInput(const platform::Msg& msg);
    // Puts the player's card face, card back, skin, sound and menu switches
    // in force, and shows the current game with them.
    void ApplyPreferences();
    void HandleKeyDown(int key);
    void HandleLeftDown(int x, int y);
    void HandleMouseMove(int x, int y);
    void HandleActivation(bool active);
    void RepaintAll();
    void ReturnToTitle();
    void EndCurrentGame();

    WindowEnvironment env_;
    int depth_;
    AppServices services_;
    // The games' rule options, kept in the store.
    std::unique_ptr<StoreRuleSettings> ruleSettings_;
    std::unique_ptr<ui::Screen> screen_;
    SourceKeyState sourceKeys_;
    std::unique_ptr<TableCanvas> table_;
    TitleList titleList_;
    std::unique_ptr<TitleButtons> titleButtons_;
    PlayerDialog* playerDialog_ = nullptr;
    std::unique_ptr<ProgramCommands> commands_;
    // The game is destroyed before its menu bar.
    std::unique_ptr<GameMenuBar> menu_;
    std::unique_ptr<SolitaireGame> game_;
    bool appActive_ = true;
    bool destroyed_ = false;
    int busy_ = 0;
};

}  // namespace quillon::app
