// The main window: creation, the title screen's input, switching to a game
// and back, and the destruction that ends the program.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "../engine/fakes.h"
#include "../engine/test_game.h"
#include "app/main_window.h"
#include "app/strings.h"
#include "platform/store_values.h"
#include "app_test_support.h"
#include "platform/messages.h"
#include "ui/ui_toolkit.h"

namespace quillon::app {
namespace {

using namespace platform;
using platform::Store;

constexpr int kBuiltGame = 1;        // Accordion's entry stands for a built game here
constexpr int kOtherBuiltGame = 60;  // and so does the last one

// The point is packed into lParam by MakePointParam, with wParam 0.
Msg Mouse(std::uint32_t message, int x, int y) { return {message, 0, MakePointParam(x, y)}; }
// The pile lines of a dump (after the game and score lines).
std::string Piles(const std::string& dump) {
    // Index of the second newline. With fewer than two newlines, each failed find gives npos, npos
    // + 1 wraps to 0, and the whole dump is returned.
    const std::size_t second = dump.find('\n', dump.find('\n') + 1);
    return dump.substr(second + 1);
}
// The virtual-key code goes in wParam, with lParam 0.
Msg Key(int vk) { return {WM_KEYDOWN, static_cast<std::uintptr_t>(vk), 0}; }

class MainWindowTest : public app_test::GfxFixture {
protected:
    // The strings are installed for the whole process so the window and the toolkit look up texts
    // in them; this happens only when the load succeeds.
    MainWindowTest() {
        strings_ = StringTable::Load(app_test::DataDir() / kStringsFileName);
        if (strings_) InstallLocalStrings(*strings_);
    }
    ~MainWindowTest() override {
        // The window goes first, while its strings are still installed; installing an empty table
        // afterwards keeps this test's strings from reaching the next.
        window.reset();
        InstallLocalStrings(StringTable());
    }

    WindowEnvironment Environment(std::span<const int> depths) {
        // The fields are filled in declaration order; tests change only the named ones, such as
        // dataFolder, store and seed.
        WindowEnvironment env{queue, clock, app_test::DataDir(), undo.Path(), nullptr, depths, false, {}, &canvas, {}, nullptr, {}};
        // made counts every request, refused ones included. Only the two ids get a TestGame, and
        // any other id gets nullptr, which the window treats as a game not built, so it stays on
        // the title.
        env.makeGame = [this](int id, CardCanvas& c, GameServices& s) -> std::unique_ptr<SolitaireGame> {
            ++made;
            if (id != kBuiltGame && id != kOtherBuiltGame) return nullptr;
            return std::make_unique<test::TestGame>(c, s, id);
        };
        return env;
    }

    void Open(std::span<const int> depths = kSupportedDepths) {
        std::string error;
        // On failure Create fills error, which the assertion prints.
        window = MainWindow::Create(Environment(depths), error);
        ASSERT_TRUE(window) << error;
    }

    // Runs the queue's ready messages through the window, as the main loop does.
    void Pump() {
        Msg msg;
        // Peeks without removing first, so a WM_QUIT stays queued for QuitPosted; only the
        // messages before it are taken and dispatched.
        while (queue.PeekMessage(msg, false) && msg.message != WM_QUIT) {
            queue.PeekMessage(msg);
            window->HandleMessage(msg);
        }
    }
    bool QuitPosted() {
        Msg msg;
        // Empties the queue up to the first WM_QUIT and gives true only for exit code 0; the
        // messages before it are thrown away.
        while (queue.PeekMessage(msg)) {
            if (msg.message == WM_QUIT) return msg.wParam == 0;
        }
        return false;
    }
    std::uint32_t PagePixel(int x, int y) {
        // GfxGetPixel reads the active buffer, so the window's main page is selected first; this
        // reads the page, not the display.
        GfxSetActiveBuffer(window->Screen().MainPage());
        return GfxGetPixel(x, y);
    }

    static constexpr int kSupportedDepths[] = {16, 24, 32};
    std::optional<StringTable> strings_;
    app_test::TempFolder undo;
    // A fixed starting time, so runs repeat; tests move it only with Advance. source takes the
    // clock and queue takes both, so the declaration order of these three matters.
    ScriptedClock clock{1'700'000'000};
    app_test::TimedSource source{clock};
    MessageQueue queue{source, clock};
    test::RecordingCanvas canvas;
    int made = 0;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, OpensAtTheBestDepthWithTheTitleOnShow) {
    Open();
    // Of 16, 24 and 32, the window picks 24 and switches the display to that depth.
    EXPECT_EQ(window->DisplayDepth(), 24);
    EXPECT_EQ(display.Depth(), 24);
    EXPECT_EQ(window->Dump(), "title\n");
    EXPECT_TRUE(window->Titles().Enabled());
    EXPECT_TRUE(window->Screen().DirtyRects().empty());
    for (const auto& [x, y] : {std::pair{100, 100}, std::pair{400, 300}, std::pair{700, 550}}) {
        // Compares only the top five bits of each channel, so small differences in the presented
        // copy do not count.
        EXPECT_EQ(display.Pixel(x, y) & 0xF8F8F8, PagePixel(x, y) & 0xF8F8F8) << "presented " << x << "," << y;
    }
    EXPECT_NE(PagePixel(400, 300), PagePixel(30, 105)) << "the title picture is drawn, not a flat page";

    clock.Advance(kTimerPeriodMs);
    std::vector<std::uintptr_t> timers;
    Msg msg;
    while (queue.PeekMessage(msg)) timers.push_back(msg.wParam);
    EXPECT_EQ(timers.size(), 2u);
}

TEST_F(MainWindowTest, WithoutAUsableDepthTheStartupMessageExplains) {
    // Only 8 bits per pixel is offered, so no depth is usable.
    const int depths[] = {8};
    std::string error;
    EXPECT_FALSE(MainWindow::Create(Environment(depths), error));
    EXPECT_EQ(error, "An 800 x 600 display mode is required.");
}

TEST_F(MainWindowTest, WithoutArtworkTheTitleIsBlankAndStillWorks) {
    WindowEnvironment env = Environment(kSupportedDepths);
    // The data folder points at the empty undo folder, so no artwork is found.
    env.dataFolder = undo.Path();
    std::string error;
    window = MainWindow::Create(std::move(env), error);
    ASSERT_TRUE(window);
    window->HandleMessage(Mouse(WM_MOUSEMOVE, 40, 110));
    for (const auto& [x, y] : {std::pair{40, 110}, std::pair{400, 300}}) EXPECT_EQ(PagePixel(x, y), 0u);
    window->HandleMessage(Mouse(WM_LBUTTONDOWN, 40, 110));
    // A press on the same spot still starts a built game.
    EXPECT_NE(window->CurrentGame(), nullptr);
}

TEST_F(MainWindowTest, HoveringPresentsOnlyTheChangedEntry) {
    Open();
    const std::uint32_t before = display.Pixel(40, 110);
    const std::size_t presents = display.Presents().size();
    window->HandleMessage(Mouse(WM_MOUSEMOVE, 40, 110));
    ASSERT_EQ(display.Presents().size(), presents + 1);
    const GfxPresentRect shown = display.Presents().back();
    // Only the hovered entry's rectangle, 174 by 27 at 23,98, is presented, not the whole screen.
    EXPECT_EQ(shown.x, 23);
    EXPECT_EQ(shown.y, 98);
    EXPECT_EQ(shown.width, 174);
    EXPECT_EQ(shown.height, 27);
    EXPECT_NE(display.Pixel(40, 110), before);

    window->HandleMessage(Mouse(WM_MOUSEMOVE, 400, 20));
    EXPECT_EQ(display.Pixel(40, 110), before);
    window->HandleMessage(Mouse(WM_MOUSEMOVE, 400, 21));
    // Moving away presented once to remove the highlight; the move by one more pixel changed
    // nothing and presented nothing.
    EXPECT_EQ(display.Presents().size(), presents + 2) << "nothing changed, nothing presented";
}

TEST_F(MainWindowTest, ClicksStartBuiltGamesOnlyAndEscapeComesBack) {
    Open();
    window->HandleMessage(Mouse(WM_LBUTTONDOWN, 216, 210));  // Emperor: not built
    EXPECT_EQ(window->Dump(), "title\n");
    window->HandleMessage(Mouse(WM_LBUTTONDOWN, 100, 30));  // no entry there
    // The press on Emperor asked the factory once and got nullptr; the empty spot never asked it.
    EXPECT_EQ(made, 1);

    // The top-left corner of the entry rectangle seen in the hover test starts the first built
    // game.
    window->HandleMessage(Mouse(WM_LBUTTONDOWN, 23, 98));
    ASSERT_NE(window->CurrentGame(), nullptr);
    EXPECT_EQ(window->CurrentGame()->GameId(), kBuiltGame);
    EXPECT_TRUE(window->Dump().starts_with("game 1 "));

    // Escape in a game goes back to the title without ending the program; a second Escape on the
    // title destroys the window and posts the quit.
    window->HandleMessage(Key(VK_ESCAPE));
    EXPECT_EQ(window->CurrentGame(), nullptr);
    EXPECT_EQ(window->Dump(), "title\n");
    EXPECT_FALSE(window->Destroyed());

    window->HandleMessage(Mouse(WM_LBUTTONDOWN, 599, 546));
    ASSERT_NE(window->CurrentGame(), nullptr);
    EXPECT_EQ(window->CurrentGame()->GameId(), kOtherBuiltGame);
    // F12 also leaves the game for the title.
    window->HandleMessage(Key(VK_F12));
    EXPECT_EQ(window->CurrentGame(), nullptr);

    window->HandleMessage(Key(VK_ESCAPE));
    EXPECT_TRUE(window->Destroyed());
    EXPECT_TRUE(QuitPosted());
}

TEST_F(MainWindowTest, LosingTheFocusMidDragPutsTheCardsBackAndPauses) {
    Open();
    window->StartGame(kBuiltGame);
    // The cast is sound because the factory builds only TestGame.
    auto* game = static_cast<test::TestGame*>(window->CurrentGame());
    ASSERT_NE(game, nullptr);
    const std::string before = window->Dump();
    const quillon::Point top = game->TopCardAt(0);
    window->HandleMessage(Mouse(WM_LBUTTONDOWN, top.x + 5, top.y + 5));
    // The press inside pile 0's top card and a move of 55 by 35 start a drag.
    window->HandleMessage(Mouse(WM_MOUSEMOVE, top.x + 60, top.y + 40));
    ASSERT_TRUE(game->IsDragging());

    window->HandleMessage({WM_ACTIVATEAPP, 0, 0});
    EXPECT_FALSE(game->IsDragging());
    EXPECT_TRUE(game->IsPaused());
    // Piles drops the game and score lines, so only the cards' places are compared.
    EXPECT_EQ(Piles(window->Dump()), Piles(before)) << "every card is back on its pile";
    window->HandleMessage(Key(VK_ESCAPE));
    EXPECT_NE(window->CurrentGame(), nullptr) << "input is ignored while inactive";

    // After reactivation, the same Escape that was ignored leaves the game.
    window->HandleMessage({WM_ACTIVATEAPP, 1, 0});
    window->HandleMessage(Key(VK_ESCAPE));
    EXPECT_EQ(window->CurrentGame(), nullptr);
}

TEST_F(MainWindowTest, EscapeAndQuitFromInsideAGameArePostedAndRunAfterwards) {
    Open();
    window->StartGame(kBuiltGame);
    // PostEscape only queues the request; Pump delivers it through HandleMessage.
    window->Services().PostEscape();
    EXPECT_NE(window->CurrentGame(), nullptr) << "nothing happens inside the game's own call";
    Pump();
    EXPECT_EQ(window->CurrentGame(), nullptr);

    window->StartGame(kBuiltGame);
    window->Services().PostQuit();
    EXPECT_FALSE(window->Destroyed());
    Pump();
    EXPECT_TRUE(window->Destroyed());
    EXPECT_TRUE(QuitPosted());
}

// A close request that reaches the window while the high-score window of a
// game is open must not destroy the game under it: the dialog's loop ends,
// and the quit reaches the main loop.
TEST_F(MainWindowTest, CloseDuringADialogEndsItsLoopBeforeTheWindowGoes) {
    Open();
    window->StartGame(kBuiltGame);
    // The close arrives one millisecond later, while the high-score dialog started below is
    // running its own loop.
    source.At(clock.Milliseconds() + 1, {WM_CLOSE, 0, 0});
    window->RunGameCommand(kCommandHighScores);
    EXPECT_FALSE(window->Destroyed());
    EXPECT_NE(window->CurrentGame(), nullptr);
    EXPECT_TRUE(QuitPosted());
}

TEST_F(MainWindowTest, AGivenSeedDealsTheSameEveryTime) {
    WindowEnvironment env = Environment(kSupportedDepths);
    // With a fixed seed, two starts five seconds apart deal the same, so the clock has no part in
    // the deal.
    env.seed = 7;
    std::string error;
    window = MainWindow::Create(std::move(env), error);
    ASSERT_TRUE(window);
    window->StartGame(kBuiltGame);
    const std::string first = window->Dump();
    clock.Advance(5000);
    window->StartGame(kBuiltGame);
    EXPECT_EQ(window->Dump(), first);
}

TEST_F(MainWindowTest, ScreenshotWritesThePage) {
    Open();
    const auto file = undo.Path() / "shot.png";
    ASSERT_TRUE(window->Screenshot(file));
    // More than 1000 bytes shows a real picture was written; a file in a missing folder makes
    // Screenshot return false.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    EXPECT_FALSE(window->Screenshot(undo.Path() / "missing" / "shot.png"));
}

// Dialogs and menus draw on the window's page, present through its screen and
// frame themselves with its skin; none of that may outlive the window.
TEST_F(MainWindowTest, TheToolkitDrawsThroughTheWindowWhileItLives) {
    Open();
    ASSERT_TRUE(UiInitialised());
    // While the window lives, the toolkit draws on its main page, presents through its screen,
    // uses its skin and gets the same local strings as LoadLocalString.
    EXPECT_EQ(UiDrawingBuffer(), window->Screen().MainPage());
    EXPECT_EQ(UiGetServices().presenter, &window->Screen());
    EXPECT_EQ(UiGetSkin(), &window->Screen().ToolkitSkin());
    EXPECT_EQ(UiGetServices().localString(kDisplayModeRequiredString), LoadLocalString(kDisplayModeRequiredString));

    window->HandleMessage({WM_ACTIVATEAPP, 0, 0});
    EXPECT_FALSE(UiApplicationActive());
    window->HandleMessage({WM_ACTIVATEAPP, 1, 0});
    EXPECT_TRUE(UiApplicationActive());

    window->Destroy();
    // Destroy shuts the toolkit down and clears the skin and the presenter.
    EXPECT_FALSE(UiInitialised());
    EXPECT_EQ(UiGetSkin(), nullptr);
    EXPECT_EQ(UiGetServices().presenter, nullptr);
}

class PlayerChangeTest : public MainWindowTest {
protected:
    // FindOrAddPlayer gives the player's number (the first player gets 20, the next 21);
    // LoadPreferences then fills that player's values, and only the card back is changed before
    // the save.
    void StorePlayer(const std::string& name, int cardBack) {
        Preferences prefs;
        prefs.playerIndex = FindOrAddPlayer(*store_, name);
        LoadPreferences(*store_, prefs);
        prefs.cardBack = cardBack;
        ASSERT_TRUE(SavePreferences(*store_, prefs));
    }
    void OpenWithStore() {
        WindowEnvironment env = Environment(kSupportedDepths);
        env.store = store_.get();
        std::string error;
        window = MainWindow::Create(std::move(env), error);
        ASSERT_TRUE(window) << error;
    }
    void Click(int x, int y) {
        for (const std::uint32_t message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}) {
            window->HandleMessage(Mouse(message, x, y));
        }
    }
    // Typed into the dialog once it runs its own loop, one key a millisecond.
    void TypeLater(std::initializer_list<int> keys) {
        // Keys are queued one millisecond apart from now on, so they reach the dialog once it
        // pumps its own loop.
        std::uint64_t at = clock.Milliseconds();
        for (const int vk : keys) source.At(++at, {WM_KEYDOWN, static_cast<std::uintptr_t>(vk), MakeKeyParam({vk, 0, false}, {})});
    }

    std::ostringstream log_;
    // store_ is initialized after the base fixture's members, so the undo folder it lives in
    // already exists.
    std::unique_ptr<Store> store_ = Store::Open(undo.Path() / "settings.sqlite", log_);
};

// The new player's own settings replace the previous player's at once, so
// nothing of one player is ever saved under the other's number.
TEST_F(PlayerChangeTest, ThePlayersButtonSwitchesToTheOtherPlayersOwnSettings) {
    StorePlayer("ann", 5);
    StorePlayer("bob", 9);
    Preferences shared;
    // ann is the last player and the dialog is turned off, so the window opens on ann's own
    // settings without asking.
    shared.playerName = "ann";
    shared.dontShowPlayerDialog = 1;
    ASSERT_TRUE(SaveLastPlayer(*store_, shared));
    OpenWithStore();
    EXPECT_EQ(window->Services().Prefs().playerIndex, 20);
    EXPECT_EQ(window->Services().Prefs().cardBack, 5);

    // The field offers "ann": three backspaces, then "bob" and Enter.
    TypeLater({VK_BACK, VK_BACK, VK_BACK, 'B', 'O', 'B', VK_RETURN});
    // The players button opens the dialog, which runs until the queued Enter.
    Click(60, 47);
    const Preferences& prefs = window->Services().Prefs();
    EXPECT_EQ(prefs.playerName, "bob");
    EXPECT_EQ(prefs.playerIndex, 21);
    EXPECT_EQ(prefs.cardBack, 9);
    // Ann's card back is still 5 under her number, so nothing of bob's was saved there.
    EXPECT_EQ(platform::ReadDword(*store_, platform::SettingsKey("Preferences\\20"), "CardBack", 0), 5u);
    EXPECT_EQ(platform::ReadString(*store_, platform::SettingsKey("Preferences"), "HumanName", ""), "bob");
    EXPECT_FALSE(window->Destroyed());

    // The exit button ends the program straight from the title.
    Click(740, 47);
    EXPECT_TRUE(window->Destroyed()) << "the exit button";
}

TEST_F(PlayerChangeTest, WithoutALastPlayerAndNotAskingTheProgramRunsWithNone) {
    Preferences shared;
    shared.dontShowPlayerDialog = 1;
    ASSERT_TRUE(SaveLastPlayer(*store_, shared));
    OpenWithStore();
    const Preferences& prefs = window->Services().Prefs();
    // With no last player and no dialog, there is no player number, music and sound are off, and
    // no key is made for any player.
    EXPECT_EQ(prefs.playerIndex, kNoPlayer);
    EXPECT_EQ(prefs.musicEnabled, 0);
    EXPECT_EQ(prefs.soundEnabled, 0);
    EXPECT_TRUE(store_->SubkeyNames(platform::SettingsKey("Preferences")).empty()) << "no player's key is made";
}

}  // namespace
}  // namespace quillon::app
