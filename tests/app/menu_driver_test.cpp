// The in-game menus in the running program, driven by scripts as a player
// would use them: the pickers opened by mouse and by Alt + hot key, changed
// and accepted or cancelled, the switches, help and About with the clock
// paused while they are open, moving between menus and closing them, and the
// lose screen that a script can see and get past.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/preferences.h"
#include "app_test_support.h"
#include "platform/store.h"

namespace quillon::app {
namespace {

using app_test::DriverRun;
using app_test::Picture;

// Menu titles on the bar, and the centre of item k of an open menu (items
// are 19 pixels high in the program's font, below a 4-pixel edge).
constexpr int kTitleY = 13;
constexpr int kGameTitle = 102, kOptionsTitle = 203, kHelpTitle = 405;
constexpr int ItemY(int k) { return 38 + 19 * k; }
// The card-face picker: design d and its two buttons.
constexpr int FaceX(int design) { return 296 + 67 * design; }
constexpr int kFaceY = 296;
constexpr int kFaceOkX = 326, kFaceCancelX = 473, kFaceButtonY = 370;

// Skin text colours of the first and the third skin.
constexpr std::uint32_t kFirstSkinText = 0xDCB44F;
constexpr std::uint32_t kThirdSkinText = 0xEBBE42;

class MenuDriverTest : public ::testing::Test {
protected:
    DriverRun Driver(const std::string& script) { return app_test::RunDriver(work, runtime, config, script); }

    // The stored preferences of player `name`.
    Preferences Stored(const std::string& name) const {
        std::ostringstream log;
        const auto store = platform::Store::Open(config.Path() / "quillon-solitaire/registry.sqlite", log);
        Preferences prefs;
        if (store == nullptr) return prefs;
        prefs.playerIndex = FindOrAddPlayer(*store, name);
        LoadPreferences(*store, prefs);
        return prefs;
    }

    // The status lines of every table dump, in order ("title" for the title screen).
    static std::vector<std::string> States(const std::string& out) {
        std::vector<std::string> states;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("score ") || line == "title") states.push_back(line);
        }
        return states;
    }
    static bool Paused(const std::string& state) { return state.find(" paused 1 ") != std::string::npos; }

    Picture Shot(const std::string& name) const { return Picture(work.Path() / name); }

    app_test::TempFolder work, runtime, config;
};

std::string Click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

TEST_F(MenuDriverTest, CardPickersByMouseAndByHotKeyStoreWhatIsAcceptedOnly) {
    const DriverRun run = Driver("player Ann\nstart 31\ntick 2\nscreenshot before.png\n" +
                                 Click(kOptionsTitle, kTitleY) + Click(kOptionsTitle, ItemY(0)) + "dump\n" +
                                 Click(FaceX(2), kFaceY) + Click(kFaceOkX, kFaceButtonY) +
                                 "dump\nscreenshot faces.png\n"
                                 // backs by hot keys: one right, one row down is back 8
                                 "alt O\nkey B\nkey RIGHT\nkey DOWN\nkey ENTER\n"
                                 // a face picked and cancelled, a back picked and escaped
                                 "alt O\nkey F\n" +
                                 Click(FaceX(3), kFaceY) + Click(kFaceCancelX, kFaceButtonY) +
                                 "alt O\nkey B\nkey LEFT\nkey ESC\ndump\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> states = States(run.out);
    ASSERT_EQ(states.size(), 3U) << run.out;
    EXPECT_TRUE(Paused(states[0])) << "the clock stops while the picker is open";
    EXPECT_FALSE(Paused(states[1]));
    EXPECT_FALSE(Paused(states[2]));

    const Preferences prefs = Stored("Ann");
    EXPECT_EQ(prefs.cardFront, 2);
    EXPECT_EQ(prefs.cardBack, 8);

    // The face-up card of the first column is drawn in the new design.
    const Picture before = Shot("before.png"), faces = Shot("faces.png");
    int changed = 0;
    for (int y = 175; y < 250; ++y) changed += before.At(255, y) != faces.At(255, y) ? 1 : 0;
    EXPECT_GT(changed, 0);
}

// The skin is kept for the player: the next start (the last player comes
// back) and a later change to that player show it; a new player has the
// first skin.
TEST_F(MenuDriverTest, ChosenSkinIsInForceAtOnceAtTheNextStartAndForItsPlayerOnly) {
    const DriverRun chosen = Driver("player Ann\nstart 31\nalt O\nkey T\nkey RIGHT\nkey RIGHT\nkey ENTER\n"
                                    "tick 2\nscreenshot chosen.png\nquit\n");
    ASSERT_EQ(chosen.exitCode, 0) << chosen.err;
    EXPECT_EQ(Stored("Ann").background, 2);

    const DriverRun next = Driver("start 31\ntick 2\nscreenshot next.png\nplayer Bob\ntick 2\nscreenshot bob.png\n"
                                  "player Ann\ntick 2\nscreenshot ann.png\nquit\n");
    ASSERT_EQ(next.exitCode, 0) << next.err;
    for (const char* name : {"chosen.png", "next.png", "ann.png"}) {
        EXPECT_TRUE(Shot(name).HasColour(628, 8, 742, 42, kThirdSkinText)) << name << ": the panel in the third skin";
    }
    EXPECT_TRUE(Shot("bob.png").HasColour(628, 8, 742, 42, kFirstSkinText));
    EXPECT_FALSE(Shot("bob.png").HasColour(628, 8, 742, 42, kThirdSkinText));
}

TEST_F(MenuDriverTest, SwitchesToggleFromTheMenuAndAreSaved) {
    const Preferences defaults = Stored("Ann");
    const DriverRun run = Driver("player Ann\nstart 31\nalt O\nkey S\n" + Click(kOptionsTitle, kTitleY) +
                                 Click(kOptionsTitle, ItemY(5)) + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Preferences prefs = Stored("Ann");
    EXPECT_EQ(prefs.soundEnabled, defaults.soundEnabled != 0 ? 0 : 1);
    EXPECT_EQ(prefs.autoGameOver, defaults.autoGameOver != 0 ? 0 : 1);
    EXPECT_EQ(prefs.musicEnabled, defaults.musicEnabled) << "the music item is not a plain switch";
}

TEST_F(MenuDriverTest, MusicDialogStoresWhatIsAcceptedAndPausesTheClock) {
    // The dialog's "No music" choice, its song 3 box and its OK button.
    const std::string kNoMusicAndNoSongThree = Click(257, 367) + Click(287, 306);
    constexpr int kMusicOkX = 325, kMusicOkY = 403;
    const DriverRun cancelled = Driver("player Ann\nstart 31\nalt O\nkey M\n" + kNoMusicAndNoSongThree + "key ESC\nquit\n");
    ASSERT_EQ(cancelled.exitCode, 0) << cancelled.err;
    EXPECT_EQ(Stored("Ann").musicEnabled, 1);
    EXPECT_EQ(Stored("Ann").songEnabled[2], 1);

    const DriverRun run = Driver("player Ann\nstart 31\nalt O\nkey M\n" + kNoMusicAndNoSongThree + "dump\n" + Click(kMusicOkX, kMusicOkY) +
                                 "dump\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Preferences prefs = Stored("Ann");
    EXPECT_EQ(prefs.musicEnabled, 0) << "no music";
    EXPECT_EQ(prefs.songEnabled[2], 0) << "song 3 switched off";
    EXPECT_EQ(prefs.songEnabled[1], 1);
    const std::vector<std::string> states = States(run.out);
    ASSERT_EQ(states.size(), 2u) << run.out;
    EXPECT_TRUE(Paused(states[0])) << "the clock stops while the dialog is open";
    EXPECT_FALSE(Paused(states[1]));
}

TEST_F(MenuDriverTest, HelpAndAboutStopTheClockWhileOpenAndKeepAPauseOfThePlayer) {
    const DriverRun run = Driver("player Ann\nstart 31\nalt H\nkey R\ndump\nkey ESC\ndump\n" +
                                 Click(kHelpTitle, kTitleY) + Click(kHelpTitle, ItemY(1)) +
                                 "dump\nkey ENTER\ndump\n"
                                 "command 1006\nalt H\nkey A\nkey ESC\ndump\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> states = States(run.out);
    ASSERT_EQ(states.size(), 5U) << run.out;
    const bool expected[] = {true, false, true, false, true};
    for (std::size_t i = 0; i < states.size(); ++i) EXPECT_EQ(Paused(states[i]), expected[i]) << i;
}

// Escape and a press outside close an open menu and go no further; with the
// menus closed Escape leaves the game.
TEST_F(MenuDriverTest, MenusMoveWithArrowsAndCloseWithEscapeOrAPressOutside) {
    const DriverRun run = Driver("player Ann\nstart 31\nalt G\nkey LEFT\nkey DOWN\nkey ENTER\ndump\nkey ESC\n"
                                 "alt G\nkey ESC\ndump\n" +
                                 Click(kGameTitle, kTitleY) + Click(500, 400) + "key ESC\ndump\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> states = States(run.out);
    ASSERT_EQ(states.size(), 3U) << run.out;
    EXPECT_TRUE(Paused(states[0])) << "Left from the first menu reached the help menu, whose first item opened";
    EXPECT_FALSE(Paused(states[1]));
    EXPECT_EQ(states[2], "title");
}

// The share of sampled pixels two pictures have in common.
double Shared(const Picture& a, const Picture& b) {
    int same = 0, samples = 0;
    for (int y = 5; y < 600; y += 20) {
        for (int x = 5; x < 800; x += 20, ++samples) same += a.At(x, y) == b.At(x, y) ? 1 : 0;
    }
    return static_cast<double>(same) / samples;
}

// Giving up shows the lose screen; the script sees it, other script lines
// that would change the game are refused while it shows, a press in its
// first second is swallowed and a later one ends it.
TEST_F(MenuDriverTest, LoseScreenCanBeSeenAndIsEndedByAPressAfterItsFirstSecond) {
    const DriverRun run = Driver("player Ann\nstart 31\ntick 2\nscreenshot before.png\ncommand 1007\n"
                                 "screenshot end.png\ncommand 1000\nadvance 0.5\nkey SPACE\n"
                                 "screenshot guarded.png\nadvance 1\nkey SPACE\nscreenshot pressed.png\ndump\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "script line 7: not while a dialog or an end screen is open\n");
    const std::vector<std::string> states = States(run.out);
    ASSERT_EQ(states.size(), 1U) << run.out;
    EXPECT_NE(states[0].find(" finished 1 "), std::string::npos) << states[0];

    const Picture end = Shot("end.png");
    EXPECT_LT(Shared(Shot("before.png"), end), 0.1) << "the whole page shows the lose picture";
    EXPECT_EQ(Shared(Shot("guarded.png"), end), 1.0) << "the early press did not end the screen";
    EXPECT_LT(Shared(Shot("pressed.png"), end), 0.5) << "the later press did";
}

TEST_F(MenuDriverTest, LoseScreenEndsByItselfAndAScriptEndingDuringItEndsTheProgram) {
    const DriverRun timed = Driver("player Ann\nstart 31\ncommand 1007\nscreenshot end.png\nadvance 5\n"
                                   "screenshot timed.png\nquit\n");
    ASSERT_EQ(timed.exitCode, 0) << timed.err;
    EXPECT_LT(Shared(Shot("timed.png"), Shot("end.png")), 0.5);

    const DriverRun cut = Driver("player Ann\nstart 31\ncommand 1007\n");
    EXPECT_EQ(cut.exitCode, 0) << cut.err;
}

}  // namespace
}  // namespace quillon::app
