#include "app/main_window.h"

#include "app/catalogue.h"
#include "app/display_modes.h"
#include "app/intro.h"
#include "app/strings.h"
#include "engine/random.h"
#include "gfx/gfx.h"
#include "platform/folders.h"
#include "ui/ui_toolkit.h"

namespace quillon::app {

using namespace platform;

namespace {

// Counts a handler of the window as running for as long as it lives.
class BusyScope {
public:
    explicit BusyScope(int& depth) : depth_(depth) { ++depth_; }
    ~BusyScope() { --depth_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& depth_;
};

constexpr const char* kIntroVideo = "quillonlik30.avi";
constexpr const char* kHighlightSheet = "artwork\\hilight_title.bmp";
constexpr const char* kToolkitFont = "windb_10.fgf";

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
    std::unique_ptr<MainWindow> window(new MainWindow(std::move(environment), *depth));
    window->LoadLastPlayer();
    window->CreateScreenAndTitle();
    return window;
}

MainWindow::MainWindow(WindowEnvironment environment, int depth)
    : env_(std::move(environment)),
      depth_(depth),
      services_(env_.queue, env_.clock, env_.display, env_.undoFolder, env_.dataFolder),
      sourceKeys_(env_.queue.Source()) {
    if (!env_.makeGame) {
        env_.makeGame = [store = env_.store](int id, CardCanvas& canvas, GameServices& services) {
            return store != nullptr ? CreateGame(id, canvas, services, *store) : nullptr;
        };
    }
}

MainWindow::~MainWindow() { Destroy(); }

// The player who played last, with their preferences.
void MainWindow::LoadLastPlayer() {
    if (env_.store == nullptr) return;
    Preferences& prefs = services_.Prefs();
    prefs.playerIndex = kNoPlayer;
    LoadPreferences(*env_.store, prefs);
    if (prefs.playerName.empty()) return;
    prefs.playerIndex = FindOrAddPlayer(*env_.store, prefs.playerName);
    LoadPreferences(*env_.store, prefs);
}

void MainWindow::SetPlayer(std::string name) {
    Preferences& prefs = services_.Prefs();
    prefs.playerName = std::move(name);
    if (env_.store == nullptr) return;
    prefs.playerIndex = FindOrAddPlayer(*env_.store, prefs.playerName);
    SaveLastPlayer(*env_.store, prefs);
    LoadPreferences(*env_.store, prefs);
    ApplyPreferences();
}

void MainWindow::ApplyPreferences() {
    const Preferences& prefs = services_.Prefs();
    CardImages* cards = table_ ? &table_->Images() : nullptr;
    if (cards != nullptr) ApplyCardLooks(prefs, *cards);
    ApplySkin(prefs, *screen_, cards);
    if (!game_) return;
    menu_->ShowSwitches(prefs);
    screen_->ShowGameTitle(game_->GameId());
    game_->Redraw(true);
}

void MainWindow::CreateScreenAndTitle() {
    Display* display = env_.display;
    screen_ = std::make_unique<ui::Screen>(env_.dataFolder / "artwork", [display] {
        if (display != nullptr) display->Show();
    });
    screen_->AddWholePageDirty();
    screen_->FlushDirty();
    StartToolkit();
    if (env_.canvas == nullptr) {
        table_ = std::make_unique<TableCanvas>(*screen_, env_.dataFolder);
        table_->SetFramePainter([this] {
            if (menu_) menu_->Draw();
        });
    }
    ApplyPreferences();
    commands_ = std::make_unique<ProgramCommands>(services_, env_.store, *screen_,
                                                  table_ ? &table_->Images() : nullptr, env_.queue,
                                                  env_.dataFolder);
    GfxMouseInit();
    if (display != nullptr) display->SetSystemCursor(SystemCursor::Arrow);
    if (env_.playIntro) PlayVideo(env_.dataFolder / kIntroVideo, *screen_, env_.queue, env_.clock);
    titleList_.LoadTitleHighlight(DataFile(env_.dataFolder, kHighlightSheet));
    screen_->ShowTitle();
    env_.queue.SetTimer(kTimerOne, kTimerPeriodMs);
    env_.queue.SetTimer(kScorePanelTimer, kTimerPeriodMs);
    screen_->FlushDirty();
}

void MainWindow::StartToolkit() {
    const std::string dataFolder = env_.dataFolder.string();
    UiInit(screen_->MainPage(), kUiLoadFonts | kUiSecondInputPass, dataFolder);
    LoadGeneralFont(DataFile(env_.dataFolder, kToolkitFont).string());
    LoadToolkitFont(DataFile(env_.dataFolder, kToolkitFont).string());
    UiSetKeyState(&sourceKeys_);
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
    if (destroyed_) return;
    destroyed_ = true;
    env_.queue.KillTimer(kTimerOne);
    env_.queue.KillTimer(kScorePanelTimer);
    titleList_.FreeTitleHighlight();
    EndCurrentGame();
    commands_.reset();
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
    if (destroyed_) return;
    switch (msg.message) {
        case WM_CLOSE: Close(); return;
        case WM_APP_SCRIPT:
            if (env_.scriptActions) env_.scriptActions(msg);
            break;
        case WM_APP_RAISE:
            if (env_.display != nullptr) env_.display->Raise();
            return;
        case WM_ACTIVATEAPP: HandleActivation(msg.wParam != 0); break;
        case WM_SETFOCUS:
        case WM_PAINT:
            if (appActive_) RepaintAll();
            return;
        case WM_TIMER:
            // The panel's refresh is where a finished deal's end sequence runs.
            if (msg.wParam == kScorePanelTimer && game_ && !Busy()) {
                const BusyScope busy(busy_);
                game_->DrawScorePanel();
            }
            break;
        default:
            if (IsKeyMessage(msg.message) || IsMouseMessage(msg.message)) HandleInput(msg);
            break;
    }
    if (screen_) screen_->FlushDirty();
}

void MainWindow::HandleActivation(bool active) {
    appActive_ = active;
    UiSetApplicationActive(active);
    if (!game_) return;
    if (active) {
        RepaintAll();
    } else {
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
    if (!appActive_ || Busy()) return;
    if (game_ && GameTakesInput(msg)) return;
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
    if (commands_->Run(command, *game_, *menu_)) return;
    game_->SetPendingCommand(command);
    game_->ProcessInput();
}

void MainWindow::HandleKeyDown(int key) {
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
    std::unique_ptr<SolitaireGame> next = env_.makeGame(id, *canvas, services_);
    if (!next) return;
    if (env_.seed) SeedRandom(*env_.seed);
    EndCurrentGame();
    game_ = std::move(next);
    menu_ = std::make_unique<GameMenuBar>([](int stringId) { return LoadLocalString(stringId); },
                                          game_->HasRuleOptions());
    menu_->ShowSwitches(services_.Prefs());
    game_->AttachMenu(menu_.get());
    titleList_.ForgetHighlight();
    screen_->ShowGameTitle(id);
    game_->NewGame(0);
}

// A drag in progress is put back first, so no card is lost and the cursor
// is released before the game goes.
void MainWindow::EndCurrentGame() {
    if (!game_) return;
    game_->CancelDrag();
    game_->ClearHotspots();
    game_.reset();
    menu_.reset();
}

void MainWindow::ReturnToTitle() {
    EndCurrentGame();
    screen_->ShowTitle();
}

std::string MainWindow::Dump() const { return game_ ? game_->Dump() : std::string("title\n"); }

bool MainWindow::Screenshot(const std::filesystem::path& file) const {
    return screen_ && GfxSavePng(screen_->MainPage(), file.string());
}

}  // namespace quillon::app
