/*
 * Builds and runs the main window. Create switches the display, builds the screen, toolkit, table
 * and commands, may play the intro, shows the title screen, asks for the player and only then
 * starts the timers. Destroy takes these down in reverse and posts quit. HandleMessage routes key
 * and mouse input to the current game, menu bar first, or to the title buttons and title list. The
 * busy_ counter, raised by BusyScope around handlers that may open a dialog or end screen, lets
 * messages from those inner loops leave the game and the window in place.
 */
#include "app/main_window.h"

#include "app/catalogue.h"
#include "app/display_modes.h"
#include "app/intro.h"
#include "app/strings.h"
#include "engine/random.h"
#include "gfx/gfx.h"
#include "platform/folders.h"
#include "platform/memory.h"
#include "ui/player_dialog.h"
#include "ui/ui_toolkit.h"

namespace quillon::app {

using namespace platform;

namespace {

constexpr const char* kIntroVideo = "quillonlik30.avi";
constexpr const char* kHighlightSheet = "artwork\\hilight_title.bmp";
constexpr const char* kToolkitFont = "windb_10.fgf";
constexpr const char* kTitleButtonPicture = "artwork\\titlebtn.bmp";

// Counts a running handler for as long as it lives.
class BusyScope {
public:
    explicit BusyScope(int& count) : count_(++count) {}
    ~BusyScope() { --count_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& count_;
};

// The lambda sets a page-sized mode at the offered depth and opens the display. Create takes an
// empty result as no usable depth.
std::optional<int> SwitchDisplay(std::span<const int> offeredDepths) {
    return ChooseDisplayDepth(ProbeDisplayModes(offeredDepths), [](int depth) {
        return GfxSetMode(ui::kPageWidth, ui::kPageHeight, depth, 0) && GfxOpenDisplay();
    });
}

}  // namespace

std::unique_ptr<MainWindow> MainWindow::Create(WindowEnvironment environment, std::string& error) {
    const std::optional<int> depth = SwitchDisplay(environment.offeredDepths);
    if (!depth) {
        error = LoadLocalString(kDisplayModeRequiredString);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it here.
    std::unique_ptr<MainWindow> window(new MainWindow(std::move(environment), *depth));
    window->CreateScreenAndTitle();
    // The timers are not yet running, so no timer message arrives while the start-up player dialog
    // runs its loop.
    if (!window->ChooseStartingPlayer()) {
        error.clear();
        return nullptr;
    }
    window->StartTimers();
    // Decoding the start-up pictures leaves their passing buffers behind.
    platform::ReturnFreedMemory();
    return window;
}

MainWindow::MainWindow(WindowEnvironment environment, int depth)
    : env_(std::move(environment)),
      depth_(depth),
      services_(env_.queue, env_.clock, env_.display, env_.undoFolder, env_.dataFolder, env_.store, env_.audio),
      sourceKeys_(env_.queue.Source()) {
    if (env_.store != nullptr) ruleSettings_ = std::make_unique<StoreRuleSettings>(*env_.store);
    if (!env_.makeGame) {
        // Captures the raw settings pointer, which lives as long as ruleSettings_. Without a store
        // the lambda makes no game, so StartGame then does nothing.
        env_.makeGame = [settings = ruleSettings_.get()](int id, CardCanvas& canvas, GameServices& services) {
            return settings != nullptr ? CreateGame(id, canvas, services, *settings) : nullptr;
        };
    }
}

MainWindow::~MainWindow() { Destroy(); }

// The player who played last, unless the player dialog is to ask; false
// when the player cancelled it, which ends the program.
bool MainWindow::ChooseStartingPlayer() {
    // Without a store there are no players or saved preferences, and start-up goes on with the
    // defaults.
    if (env_.store == nullptr) return true;
    const BusyScope starting(busy_);
    Preferences& prefs = services_.Prefs();
    prefs.playerIndex = kNoPlayer;
    // The first load gives the last player's name. The second load, after that player's index is
    // found or the dialog has chosen someone, reads the chosen player's own preferences.
    LoadPreferences(*env_.store, prefs);
    if (!prefs.playerName.empty()) prefs.playerIndex = FindOrAddPlayer(*env_.store, prefs.playerName);
    // An unanswered dialog keeps the last player and start-up goes on; only Cancelled ends it.
    if (prefs.dontShowPlayerDialog == 0 && ChoosePlayer() == PlayerChoice::Cancelled) return false;
    LoadPreferences(*env_.store, prefs);
    ApplyPreferences();
    return true;
}

PlayerChoice MainWindow::ChoosePlayer() {
    const BusyScope choosing(busy_);
    Preferences& prefs = services_.Prefs();
    PlayerDialog dialog([](int id) { return LoadLocalString(id); }, prefs.playerName,
                        prefs.dontShowPlayerDialog != 0);
    // Published while the modal loop runs, so SetPlayer and DismissPlayerDialog, reached from
    // script messages inside that loop, can answer it. The dialog lives on this stack frame, so
    // the pointer is cleared right after.
    playerDialog_ = &dialog;
    const int result = dialog.RunModal(env_.queue);
    playerDialog_ = nullptr;
    if (result == PlayerDialog::kAccepted) {
        prefs.dontShowPlayerDialog = dialog.DontAskAgain() ? 1 : 0;
        TakePlayer(dialog.Name());
        return PlayerChoice::Chosen;
    }
    return result == PlayerDialog::kUnanswered ? PlayerChoice::Unanswered : PlayerChoice::Cancelled;
}

void MainWindow::DismissPlayerDialog() {
    if (playerDialog_ != nullptr) playerDialog_->SetResult(PlayerDialog::kUnanswered);
}

void MainWindow::SetPlayer(std::string name) {
    if (playerDialog_ != nullptr) {
        playerDialog_->Answer(name);
        return;
    }
    TakePlayer(std::move(name));
}

// The new player's own preferences replace the previous player's at once, so
// that nothing of theirs is ever saved under the new player's number.
void MainWindow::TakePlayer(std::string name) {
    Preferences& prefs = services_.Prefs();
    prefs.playerName = std::move(name);
    if (env_.store == nullptr) return;
    // The player is saved as the last player before their preferences are loaded, so the next
    // start picks them.
    prefs.playerIndex = FindOrAddPlayer(*env_.store, prefs.playerName);
    SaveLastPlayer(*env_.store, prefs);
    LoadPreferences(*env_.store, prefs);
    ApplyPreferences();
    // On the title screen the title music is requested again under the new player's sound
    // settings.
    if (!game_) services_.RequestTitleMusic();
}

void MainWindow::ApplyPreferences() {
    const Preferences& prefs = services_.Prefs();
    services_.ApplySoundPreferences();
    // With an outside canvas there is no table and so no card images, and only the skin is
    // applied.
    CardImages* cards = table_ ? &table_->Images() : nullptr;
    if (cards != nullptr) ApplyCardLooks(prefs, *cards);
    ApplySkin(prefs, *screen_, cards);
    // On the title screen there is no menu bar or game to refresh.
    if (!game_) return;
    menu_->ShowSwitches(prefs);
    screen_->ShowGameTitle(game_->GameId());
    game_->Redraw(true);
}

void MainWindow::CreateScreenAndTitle() {
    Display* display = env_.display;
    // The callback presents to the platform window. When headless it does nothing and the pages
    // stay in memory.
    screen_ = std::make_unique<ui::Screen>(env_.dataFolder / "artwork", [display] {
        if (display != nullptr) display->Show();
    });
    screen_->AddWholePageDirty();
    screen_->FlushDirty();
    // Skin 0 for the player dialog, until the player's own is put in force.
    screen_->LoadSkin(0);
    StartToolkit();
    // An outside canvas replaces the window's own table; the services and commands then get no
    // card images.
    if (env_.canvas == nullptr) {
        table_ = std::make_unique<TableCanvas>(*screen_, env_.dataFolder);
        // menu_ is checked because the table can draw on the title screen, where there is no menu
        // bar.
        table_->SetFramePainter([this] {
            if (menu_) menu_->Draw();
        });
    }
    services_.SetCardImages(table_ ? &table_->Images() : nullptr);
    commands_ = std::make_unique<ProgramCommands>(services_, env_.store, *screen_,
                                                  table_ ? &table_->Images() : nullptr, env_.queue,
                                                  env_.dataFolder);
    GfxMouseInit();
    if (display != nullptr) display->SetSystemCursor(SystemCursor::Arrow);
    // PlayVideo's result is ignored: a missing or unreadable clip goes straight on to the title
    // screen.
    if (env_.playIntro) PlayVideo(env_.dataFolder / kIntroVideo, *screen_, env_.queue, env_.clock);
    titleList_.LoadTitleHighlight(DataFile(env_.dataFolder, kHighlightSheet));
    titleButtons_ = std::make_unique<TitleButtons>(DataFile(env_.dataFolder, kTitleButtonPicture));
    ShowTitleScreen();
    screen_->FlushDirty();
}

void MainWindow::StartTimers() {
    env_.queue.SetTimer(kTimerOne, kTimerPeriodMs);
    env_.queue.SetTimer(kScorePanelTimer, kTimerPeriodMs);
}

void MainWindow::ShowTitleScreen() {
    screen_->ShowTitle();
    titleButtons_->Show();
    services_.RequestTitleMusic();
}

void MainWindow::StartToolkit() {
    const std::string dataFolder = env_.dataFolder.string();
    // The input state is global: nothing of an earlier window (a button
    // still held) may carry over.
    UiResetInput();
    UiInit(screen_->MainPage(), kUiLoadFonts | kUiSecondInputPass, dataFolder);
    LoadGeneralFont(DataFile(env_.dataFolder, kToolkitFont).string());
    LoadToolkitFont(DataFile(env_.dataFolder, kToolkitFont).string());
    UiSetKeyState(&sourceKeys_);
    // Messages that a dialog's loop passes on come back through HandleMessage, which is why the
    // handlers track Busy.
    UiSetServices({screen_.get(), &env_.queue, [this](std::string_view name) { services_.PlaySfx(name); },
                   [](int id) { return LoadLocalString(id); }, [this](const Msg& msg) { HandleMessage(msg); }});
    UiSetSkin(&screen_->ToolkitSkin());
    UiSetApplicationActive(appActive_);
}

// The toolkit's state is global: it must not keep pointing into this window.
void MainWindow::StopToolkit() {
    UiSetSkin(nullptr);
    UiSetServices({});
    UiSetKeyState(nullptr);
    UiShutdown();
}

void MainWindow::Destroy() {
    // Lets the destructor call Destroy again after Close, Escape or the Exit button has already
    // run it.
    if (destroyed_) return;
    destroyed_ = true;
    env_.queue.KillTimer(kTimerOne);
    env_.queue.KillTimer(kScorePanelTimer);
    titleList_.FreeTitleHighlight();
    // The game goes before the title buttons, commands and table it draws with. The toolkit stops
    // before the screen whose page and skin it points at.
    EndCurrentGame();
    titleButtons_.reset();
    commands_.reset();
    services_.SetCardImages(nullptr);
    table_.reset();
    StopToolkit();
    screen_.reset();
    GfxMouseVisible(1);
    GfxCloseDisplay();
    env_.queue.PostQuitMessage(0);
}

void MainWindow::Close() {
    if (Busy()) {
        env_.queue.PostQuitMessage(0);
    } else {
        Destroy();
    }
}

void MainWindow::HandleMessage(const Msg& msg) {
    // After destruction, messages still queued are ignored, because the screen and the rest are
    // gone.
    if (destroyed_) return;
    switch (msg.message) {
        case WM_CLOSE: Close(); return;
        case WM_APP_SCRIPT:
            if (env_.scriptCommand) env_.scriptCommand(*this, msg.wParam);
            return;
        case WM_APP_RAISE:
            if (env_.display != nullptr) env_.display->Raise();
            return;
        case WM_ACTIVATEAPP: HandleActivation(msg.wParam != 0); break;
        case WM_SETFOCUS:
        case WM_PAINT:
            // Repaints only while active; reactivation repaints the whole page instead.
            if (appActive_) RepaintAll();
            return;
        case WM_TIMER:
            // The panel's refresh is where a finished deal's end sequence runs.
            if (msg.wParam == kScorePanelTimer && game_ && !Busy()) {
                const BusyScope busy(busy_);
                game_->DrawScorePanel();
            }
            if (env_.display != nullptr) env_.display->SmoothAfterChanges();
            break;
        default:
            if (IsKeyMessage(msg.message) || IsMouseMessage(msg.message)) HandleInput(msg);
            break;
    }
    // Every case that breaks rather than returns presents the dirty regions here, once.
    if (screen_) screen_->FlushDirty();
}

void MainWindow::HandleActivation(bool active) {
    appActive_ = active;
    UiSetApplicationActive(active);
    services_.SetApplicationActive(active);
    if (!game_) return;
    if (active) {
        RepaintAll();
    } else {
        // Losing focus puts back a dragged card and stops the game clock.
        game_->CancelDrag();
        game_->PauseClock();
    }
}

void MainWindow::RepaintAll() {
    screen_->AddWholePageDirty();
    screen_->FlushDirty();
}

// Input that a dialog's loop passes on (key releases) is not for the game or
// the title screen under the dialog.
void MainWindow::HandleInput(const Msg& msg) {
    // Nested input from a dialog's loop is dropped here, because busy_ is already raised by the
    // outer handler.
    if (!appActive_ || Busy()) return;
    // A move can end the deal, and the end screen runs its own loop.
    const BusyScope handling(busy_);
    if (game_) {
        if (GameTakesInput(msg)) return;
    } else {
        // On the title screen the toolkit's input state is fed first, so the title buttons see
        // this message.
        TranslateMessageToInput(msg);
        // A used title button may already have destroyed the window, so nothing more runs after
        // it.
        if (RunTitleButtons()) return;
    }
    const int x = PointX(msg.lParam), y = PointY(msg.lParam);
    switch (msg.message) {
        case WM_KEYDOWN: HandleKeyDown(static_cast<int>(msg.wParam)); break;
        case WM_LBUTTONDOWN: HandleLeftDown(x, y); break;
        case WM_LBUTTONUP:
            if (game_) game_->OnMouseUp(x, y);
            break;
        case WM_LBUTTONDBLCLK:
            if (game_) game_->OnDoubleClick(x, y);
            break;
        case WM_MOUSEMOVE: HandleMouseMove(x, y); break;
        default: break;
    }
}

bool MainWindow::GameTakesInput(const Msg& msg) {
    const BusyScope busy(busy_);
    // The menu gets the message first, and a chosen item runs as a command. Otherwise the game's
    // own pass or an open menu can still claim the message.
    const MenuInput menu = menu_->HandleInput(msg);
    if (menu.command != 0) {
        RunCommand(menu.command);
        return true;
    }
    return menu.consumed || game_->ProcessInput() != 0 || game_->IsMenuBusy();
}

void MainWindow::RunCommand(int command) {
    if (!game_ || destroyed_) return;
    const BusyScope busy(busy_);
    menu_->CloseMenu();
    // Commands that ProgramCommands handles stop here. Others are handed to the game as a pending
    // command and run at once through its input pass.
    if (commands_->Run(command, *game_, *menu_)) return;
    game_->SetPendingCommand(command);
    game_->ProcessInput();
}

// The title screen's buttons; true when one of them was used.
bool MainWindow::RunTitleButtons() {
    switch (titleButtons_->ProcessInput()) {
        case TitleButtons::Command::Exit: Destroy(); return true;
        case TitleButtons::Command::Players: ChoosePlayer(); return true;
        case TitleButtons::Command::None: return false;
    }
    return false;
}

void MainWindow::HandleKeyDown(int key) {
    // Only Escape and F12 act: they leave a game for the title screen, or close the program from
    // the title screen.
    if (key != VK_ESCAPE && key != VK_F12) return;
    if (game_) ReturnToTitle();
    else Destroy();
}

void MainWindow::HandleLeftDown(int x, int y) {
    if (game_) {
        game_->OnMouseDown(x, y);
        return;
    }
    const int entry = TitleEntryAt(x, y);
    // Entries are zero-based and negative means none, so entry 0 starts game id 1.
    if (entry >= 0) StartGame(entry + 1);
}

void MainWindow::HandleMouseMove(int x, int y) {
    if (game_) game_->OnMouseMove(x, y);
    else titleList_.HoverTitle(x, y, *screen_);
}

CardCanvas* MainWindow::Canvas() { return env_.canvas != nullptr ? env_.canvas : table_.get(); }

void MainWindow::StartGame(int id) {
    CardCanvas* canvas = Canvas();
    if (canvas == nullptr || destroyed_) return;
    // The new game is made before the old one ends, so an id that cannot be made leaves the
    // current game running.
    std::unique_ptr<SolitaireGame> next = env_.makeGame(id, *canvas, services_);
    if (!next) return;
    // Reseeding comes after the game object is made and before NewGame, so the deal draws from the
    // given seed.
    if (env_.seed) SeedRandom(*env_.seed);
    EndCurrentGame();
    game_ = std::move(next);
    // A menu bar is built for each game from the game's HasRuleOptions and HasRulesPage, then
    // attached to the game.
    menu_ = std::make_unique<GameMenuBar>([](int stringId) { return LoadLocalString(stringId); },
                                          game_->HasRuleOptions(), game_->HasRulesPage());
    menu_->ShowSwitches(services_.Prefs());
    game_->AttachMenu(menu_.get());
    titleList_.ForgetHighlight();
    titleButtons_->Hide();
    screen_->ShowGameTitle(id);
    services_.RequestGameMusic();
    game_->NewGame(0);
    platform::ReturnFreedMemory();
}

// A drag in progress is put back first, so no card is lost and the cursor
// is released before the game goes.
void MainWindow::EndCurrentGame() {
    if (!game_) return;
    game_->CancelDrag();
    game_->ClearHotspots();
    // game_ is reset before menu_ because AttachMenu gave the game a pointer to the menu bar.
    game_.reset();
    menu_.reset();
}

void MainWindow::ReturnToTitle() {
    EndCurrentGame();
    ShowTitleScreen();
}

std::string MainWindow::Dump() const { return game_ ? game_->Dump() : std::string("title\n"); }

bool MainWindow::Screenshot(const std::filesystem::path& file) const {
    // False without a screen, as after Destroy.
    return screen_ && GfxSavePng(screen_->MainPage(), file.string());
}

}  // namespace quillon::app
