// The test driver run as its own process: the title screen from a script,
// start-up with missing or damaged files, the players asked for at start and
// the high-score window answered by the script.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "app/high_scores.h"
#include "app/strings.h"
#include "app_test_support.h"
#include "games/game_factory.h"
#include "platform/store_values.h"

namespace quillon::app {
namespace {

using app_test::DriverRun;
using app_test::ReadText;

class DriverTest : public ::testing::Test {
protected:
    DriverRun Driver(const std::string& script, const std::string& environment = "") {
        return app_test::RunDriver(folder, runtime, config, script, environment);
    }

    // The settings the driver keeps, opened after it has ended.
    std::unique_ptr<platform::Store> Settings() {
        std::ostringstream log;
        return platform::Store::Open(config.Path() / "quillon-solitaire" / "registry.sqlite", log);
    }
    bool SameFile(const char* a, const char* b) { return ReadText(folder.Path() / a) == ReadText(folder.Path() / b); }

    app_test::TempFolder folder, runtime, config;
};

using platform::SettingsKey;

std::vector<std::string> PlayerNames(platform::Store& store) {
    std::vector<std::string> names;
    for (int n = 20; store.KeyExists(SettingsKey("Players\\" + std::to_string(n))); ++n) {
        names.push_back(store.QueryString(SettingsKey("Players\\" + std::to_string(n)), "Name").value);
    }
    return names;
}

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
    const std::string bytes = ReadText(file);
    if (bytes.size() < 24 || bytes.substr(1, 3) != "PNG") return {0, 0};
    const auto be32 = [&](std::size_t at) {
        int v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

TEST_F(DriverTest, PrintsTheTitleAndWritesItsScreenshot) {
    const DriverRun run = Driver("player Ann\nscreenshot title.png\ndump\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "title\n");
    EXPECT_EQ(PngSize(folder.Path() / "title.png"), (std::pair{800, 600}));
}

TEST_F(DriverTest, StartOfAGameNotBuiltYetStaysOnTheTitle) {
    int unbuilt = 1;
    while (IsBuilt(unbuilt)) ++unbuilt;
    if (unbuilt > 60) GTEST_SKIP() << "every game is built";
    const DriverRun run = Driver("start " + std::to_string(unbuilt) + "\ndump\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "title\n");
}

TEST_F(DriverTest, MissingStringsFileIsNamedAndTheProgramEndsWithZero) {
    app_test::TempFolder data;
    data.Write("artwork/readme.txt", "no strings here");
    const DriverRun run = Driver("dump\n", "QUILLON_DATA='" + data.Path().string() + "'");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Unable to find localization file"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("solstrings.txt"), std::string::npos) << run.err;
}

TEST_F(DriverTest, RunsWithoutArtwork) {
    app_test::TempFolder data;
    data.Write("solstrings.txt", ReadText(app_test::DataDir() / "solstrings.txt"));
    const DriverRun run = Driver("move 40 110\nscreenshot blank.png\ndump\n", "QUILLON_DATA='" + data.Path().string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "title\n");
    EXPECT_EQ(PngSize(folder.Path() / "blank.png"), (std::pair{800, 600}));
}

TEST_F(DriverTest, DamagedStoreIsSetAsideAndAFreshOneUsed) {
    const auto store = config.Write("quillon-solitaire/registry.sqlite", std::string(4096, '\x5A'));
    const DriverRun run = Driver("dump\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "title\n");
    int files = 0;
    bool damagedKept = false;
    for (const auto& entry : std::filesystem::directory_iterator(store.parent_path())) {
        ++files;
        if (entry.path() != store && ReadText(entry.path()) == std::string(4096, '\x5A')) damagedKept = true;
    }
    EXPECT_TRUE(damagedKept) << "the damaged file is kept under another name";
    EXPECT_GE(files, 2);
    EXPECT_EQ(ReadText(store).substr(0, 15), "SQLite format 3") << "a fresh database in its place";
}

// Each start shows the dialog until it is told not to; the name answered
// picks the player by exact name and remembers them for the next start.
TEST_F(DriverTest, EveryStartAsksForThePlayerWhoIsNumberedByExactName) {
    DriverRun run = Driver("screenshot asked.png\nplayer Ann\nscreenshot title.png\ndump\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "title\n");
    EXPECT_FALSE(SameFile("asked.png", "title.png")) << "the dialog was on show before the answer";
    {
        const auto store = Settings();
        EXPECT_EQ(PlayerNames(*store), std::vector<std::string>{"Ann"});
        EXPECT_EQ(store->Values(SettingsKey("Preferences\\20")).size(), 12u) << "every default is stored";
        EXPECT_EQ(store->QueryDword(SettingsKey("Preferences\\20"), "MusicEnabled").value, 1u);
    }
    for (const char* name : {"Bob", "Ann", "ann"}) {
        run = Driver(std::string("player ") + name + "\nquit\n");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Settings()->QueryString(SettingsKey("Preferences"), "HumanName").value, name);
    }
    EXPECT_EQ(PlayerNames(*Settings()), (std::vector<std::string>{"Ann", "Bob", "ann"}));
}

TEST_F(DriverTest, TheDialogCanBeToldNotToAskAgain) {
    // The check box of the dialog, then the answer.
    DriverRun run = Driver("screenshot title.png\nclick 246 304\nplayer Ann\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    run = Driver("screenshot again.png\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(SameFile("title.png", "again.png")) << "the first start asked";
    run = Driver("screenshot third.png\nquit\n");
    EXPECT_TRUE(SameFile("again.png", "third.png")) << "the title alone, as on the second start";
    const auto store = Settings();
    EXPECT_EQ(store->QueryDword(SettingsKey("Preferences"), "DontShowAgain").value, 1u);
    EXPECT_EQ(store->QueryString(SettingsKey("Preferences"), "HumanName").value, "Ann");
}

// A typed name is kept without its outer spaces; a name of spaces alone is
// refused with the message an empty one gets, and the dialog stays open.
TEST_F(DriverTest, TypedNamesLoseTheirOuterSpacesAndBlankNamesAreRefused) {
    const DriverRun run = Driver(
        "screenshot asked.png\nkey SPACE\nkey SPACE\nkey ENTER\nscreenshot refused.png\nkey ESC\n"
        "key SPACE\nkey B\nkey O\nkey B\nkey SPACE\nkey ENTER\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(SameFile("asked.png", "refused.png")) << "the message box was on show";
    EXPECT_EQ(PlayerNames(*Settings()), std::vector<std::string>{"bob"});
}

// The name field takes characters only while the name fits the name column of
// the high-score window, whatever is typed.
TEST_F(DriverTest, TheNameFieldStopsAtTheWidthOfTheScoreTablesNameColumn) {
    std::string script;
    for (int i = 0; i < 40; ++i) script += "key W\n";
    const DriverRun run = Driver(script + "key ENTER\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> names = PlayerNames(*Settings());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_GT(names[0].size(), 5u);
    EXPECT_LT(names[0].size(), 20u) << names[0];
    EXPECT_EQ(names[0], std::string(names[0].size(), 'w'));
}

TEST_F(DriverTest, CancellingThePlayerDialogAtStartEndsTheProgramQuietly) {
    const DriverRun run = Driver("key ESC\ndump\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "") << "nothing runs after the dialog";
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(PlayerNames(*Settings()).empty());
}

// The players button opens the dialog on the title screen; the exit button
// ends the program, so the last dump never runs.
TEST_F(DriverTest, TitleButtonsChangeThePlayerAndExit) {
    const DriverRun run = Driver("player Ann\nclick 60 47\nplayer Bob\ndump\nclick 60 47\nkey ESC\nclick 740 47\ndump\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "title\n");
    const auto store = Settings();
    EXPECT_EQ(PlayerNames(*store), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(store->QueryString(SettingsKey("Preferences"), "HumanName").value, "Bob") << "cancelled: Bob stays";
}

// Status line of a dump: whether the game's clock is paused.
bool Paused(const std::string& dump) { return dump.find(" paused 1 ") != std::string::npos; }

std::vector<std::string> Lines(const std::string& text, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(prefix)) lines.push_back(line);
    }
    return lines;
}

// The scores command opens the window over the game with the clock paused;
// the script clicks its buttons. Close (x 303) keeps the table, Erase (x 456)
// clears it; a start while it is open is refused, not run under it.
TEST_F(DriverTest, HighScoreWindowPausesTheGameAndAnswersTheMouse) {
    {
        const auto store = Settings();
        AddHighScore(*store, "Klondike", "Ann", 120);
        AddHighScore(*store, "Klondike", "Bob", 80);
    }
    const DriverRun run = Driver(
        "player Ann\nstart 31\ncommand 1213\nscreenshot scores.png\ndump\nstart 2\nclick 303 405\ndump\n"
        "command 1213\nclick 456 405\ndump\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> status = Lines(run.out, "score ");
    ASSERT_EQ(status.size(), 3u) << run.out;
    EXPECT_TRUE(Paused(status[0])) << status[0];
    EXPECT_FALSE(Paused(status[1])) << status[1];
    EXPECT_FALSE(Paused(status[2])) << status[2];
    EXPECT_EQ(Lines(run.out, "game ").front(), "game 31 Klondike") << "the refused start changed nothing";
    EXPECT_NE(run.err.find("not while a dialog or an end screen is open"), std::string::npos) << run.err;
    EXPECT_EQ(PngSize(folder.Path() / "scores.png"), (std::pair{800, 600}));
    EXPECT_EQ(CountHighScores(*Settings(), "Klondike"), 0) << "erased";
}

// A stored name too wide for its column is cut short before the score: the
// score column looks the same as beside a short name.
TEST_F(DriverTest, AWideStoredNameStaysClearOfItsScore) {
    const auto scoresWith = [&](const std::string& name, const char* shot) {
        {
            const auto store = Settings();
            ClearHighScores(*store, "Klondike");
            AddHighScore(*store, "Klondike", name, 120);
        }
        const DriverRun run = Driver(std::string("player Ann\nstart 31\ncommand 1213\nscreenshot ") + shot + "\nquit\n");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return app_test::Picture(folder.Path() / shot);
    };
    const app_test::Picture shortName = scoresWith("Ann", "short.png");
    const app_test::Picture wideName = scoresWith(std::string(40, 'W'), "wide.png");
    ASSERT_EQ(shortName.Width(), 800);
    ASSERT_EQ(wideName.Width(), 800);
    // The first place's row, from just left of the score column to the window's edge.
    constexpr int kLeft = 416, kRight = 550, kTop = 183, kBottom = 202;
    int differing = 0;
    for (int y = kTop; y <= kBottom; ++y) {
        for (int x = kLeft; x <= kRight; ++x) differing += shortName.At(x, y) != wideName.At(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
}

// Both executables answer --help and --version at once, without a script or a
// window, and the version they print is the one the About screen shows.
TEST_F(DriverTest, HelpAndVersionAnswerAtOnceWithTheAboutScreensVersion) {
    const std::optional<StringTable> strings = StringTable::Load(app_test::DataDir() / "solstrings.txt");
    ASSERT_TRUE(strings);
    const std::string aboutVersion = strings->Get(12);
    for (const char* program : {QUILLON_DRIVER, QUILLON_PROGRAM}) {
        for (const char* option : {"--help", "--version"}) {
            SCOPED_TRACE(std::string(program) + " " + option);
            const std::string command = std::string("cd '") + folder.Path().string() + "' && timeout 60 env -u DISPLAY '" +
                                        program + "' " + option + " > out.txt 2> err.txt";
            const int status = std::system(command.c_str());
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(ReadText(folder.Path() / "err.txt"), "");
            const std::string out = ReadText(folder.Path() / "out.txt");
            if (std::string_view(option) == "--help") {
                EXPECT_TRUE(out.starts_with("usage: ")) << out;
                continue;
            }
            const std::size_t space = out.rfind(' ');
            ASSERT_NE(space, std::string::npos) << out;
            const std::string version = out.substr(space + 1, out.size() - space - 2);
            EXPECT_NE(aboutVersion.find("Version " + version + " "), std::string::npos) << aboutVersion << " | " << out;
        }
    }
}

TEST_F(DriverTest, QuitWhileTheHighScoreWindowIsOpenEndsCleanly) {
    const DriverRun run = Driver("player Ann\nstart 31\ncommand 1213\nquit\ndump\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "") << "nothing after quit";
    EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace quillon::app
