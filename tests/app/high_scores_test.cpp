// The high-score tables: who enters and where, the sorted rewrite, a gap left
// by a hand edit, erasing, and that a process killed while adding scores
// always leaves a whole, sorted table behind.
#include "app/high_scores.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <sstream>

#include "platform/store_values.h"
#include "tests/platform/temp_dir.h"

namespace quillon::app {
namespace {

using platform::SettingsKey;
using platform::Store;
using platform::TempDir;

// The game name becomes the first part of every key path; it contains a space.
constexpr std::string_view kGame = "Pyramid I";

// Places count from 1; place 3 gives the key "Pyramid I\Scores\3" run through SettingsKey.
std::string PlaceKey(int place) { return SettingsKey(std::string(kGame) + "\\Scores\\" + std::to_string(place)); }

// Each test gets a fresh sqlite store in its own temporary folder. dir_ and log_ are declared
// before store_, so both exist when store_'s initializer calls OpenStore.
class HighScoresTest : public ::testing::Test {
protected:
    // Anything Store::Open reports is written into log_.
    std::unique_ptr<Store> OpenStore() { return Store::Open(dir_.path() / "registry.sqlite", log_); }
    // Writes the places directly, as an earlier run would have left them.
    void WriteTable(const std::vector<HighScore>& entries) {
        // Writes places 1 to n in the order given, with no sorting and no check, so a test can set
        // up a table exactly as it likes.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string key = PlaceKey(static_cast<int>(i) + 1);
            platform::WriteString(*store_, key, "Name", entries[i].name);
            // A negative score is stored as its unsigned 32-bit pattern, e.g. -10 as 4294967286;
            // the negatives case expects the read to give the sign back.
            platform::WriteDword(*store_, key, "Score", static_cast<std::uint32_t>(entries[i].score));
        }
    }

    TempDir dir_;
    std::ostringstream log_;
    std::unique_ptr<Store> store_ = OpenStore();
};

// Ten entries from 100 down to 10.
std::vector<HighScore> FullTable() {
    std::vector<HighScore> entries;
    // P100 with 100 down to P10 with 10: a full table whose tenth score is 10.
    for (int score = 100; score >= 10; score -= 10) entries.push_back({"P" + std::to_string(score), score});
    return entries;
}

// The expected table after an entry is sorted in; e.g. With(FullTable(), 5, {"Ann", 55}) puts Ann
// after P60, and the cut to kHighScorePlaces drops P10.
std::vector<HighScore> With(std::vector<HighScore> entries, std::size_t at, HighScore entry) {
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    if (entries.size() > static_cast<std::size_t>(kHighScorePlaces)) entries.resize(kHighScorePlaces);
    return entries;
}

TEST_F(HighScoresTest, WhoEntersTheTableAndWhere) {
    // A full table reaching below zero, with -40 in tenth place: -35 beats it, lands at index 9
    // after I's -30, and pushes J out.
    const std::vector<HighScore> negatives = {{"A", 50}, {"B", 40}, {"C", 30}, {"D", 20}, {"E", 10},
                                              {"F", 0},  {"G", -10}, {"H", -20}, {"I", -30}, {"J", -40}};
    struct Case {
        const char* what;
        std::vector<HighScore> before;
        HighScore offered;
        bool entered;
        std::vector<HighScore> after;
    };
    const Case cases[] = {
        {"the first score lands in place 1", {}, {"Ann", 1}, true, {{"Ann", 1}}},
        {"zero never enters an empty table", {}, {"Ann", 0}, false, {}},
        {"nor does a negative score", {}, {"Ann", -5}, false, {}},
        {"a player without a name never enters", {}, {"", 500}, false, {}},
        {"a short table takes any score above 0 in order",
         {{"A", 30}, {"B", 20}, {"C", 10}}, {"Ann", 15}, true, {{"A", 30}, {"B", 20}, {"Ann", 15}, {"C", 10}}},
        {"an equal score goes after the ones already there",
         {{"A", 30}, {"B", 20}}, {"Ann", 20}, true, {{"A", 30}, {"B", 20}, {"Ann", 20}}},
        {"a full table refuses a score equal to the tenth", FullTable(), {"Ann", 10}, false, FullTable()},
        {"a higher score replaces the tenth and is sorted in",
         FullTable(), {"Ann", 55}, true, With(FullTable(), 5, {"Ann", 55})},
        {"a new best score goes to the top", FullTable(), {"Ann", 1000}, true, With(FullTable(), 0, {"Ann", 1000})},
        {"negative scores keep their sign", negatives, {"Ann", -35}, true, With(negatives, 9, {"Ann", -35})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from its own table alone, so no place left by the previous case
        // remains.
        store_->DeleteKey(SettingsKey(kGame));
        WriteTable(c.before);
        EXPECT_EQ(AddHighScore(*store_, kGame, c.offered.name, c.offered.score), c.entered);
        EXPECT_EQ(ReadHighScores(*store_, kGame), c.after);
        // TenthHighScore is expected to give the last score of a full table, and 0 while fewer
        // than ten places are filled.
        EXPECT_EQ(TenthHighScore(*store_, kGame), c.after.size() == 10 ? c.after.back().score : 0);
    }
}

TEST_F(HighScoresTest, AGapEndsTheCountAndTheNextEntryFillsIt) {
    WriteTable({{"A", 50}, {"B", 40}, {"C", 35}, {"D", 30}, {"E", 20}});
    // Deleting place 3 leaves a gap, so counting and reading stop after place 2, and place 3 reads
    // as an empty HighScore.
    store_->DeleteKey(PlaceKey(3));
    EXPECT_EQ(CountHighScores(*store_, kGame), 2);
    EXPECT_EQ(ReadHighScores(*store_, kGame), (std::vector<HighScore>{{"A", 50}, {"B", 40}}));
    EXPECT_EQ(ReadHighScore(*store_, kGame, 3), HighScore{});

    // Ann's 45 sorts in between A's 50 and B's 40, so B moves to place 3 and D and E, at 4 and 5,
    // are read again.
    ASSERT_TRUE(AddHighScore(*store_, kGame, "Ann", 45));
    // Place 3 closed the gap, so the places behind it count again.
    EXPECT_EQ(ReadHighScores(*store_, kGame),
              (std::vector<HighScore>{{"A", 50}, {"Ann", 45}, {"B", 40}, {"D", 30}, {"E", 20}}));
}

TEST_F(HighScoresTest, ErasingRemovesTheWholeTableAndOnlyThatGame) {
    WriteTable(FullTable());
    // The gap at place 4 checks that clearing also removes the places behind a gap; Golf's table
    // is there to show that other games are left alone.
    store_->DeleteKey(PlaceKey(4));
    ASSERT_TRUE(AddHighScore(*store_, "Golf", "Ann", 12));
    ClearHighScores(*store_, kGame);
    EXPECT_FALSE(store_->KeyExists(SettingsKey(std::string(kGame) + "\\Scores")));
    EXPECT_EQ(CountHighScores(*store_, kGame), 0);
    EXPECT_EQ(TenthHighScore(*store_, kGame), 0);
    ASSERT_TRUE(AddHighScore(*store_, kGame, "Bob", 5));
    // Bob alone in the table proves that places 5 to 10, which lay behind the gap, were removed
    // too.
    EXPECT_EQ(ReadHighScores(*store_, kGame), (std::vector<HighScore>{{"Bob", 5}})) << "nothing left behind the gap";
    EXPECT_EQ(ReadHighScores(*store_, "Golf"), (std::vector<HighScore>{{"Ann", 12}}));
}

// The child adds scores 1, 2, 3, ... each under the name "P<score>" as fast
// as it can, so every table it leaves whole is the ten best of one prefix of
// that sequence: a top score m and then m-1, m-2, ... down to 1 or m-9. It
// writes a byte to `progress` once the store is open and after every add.
[[noreturn]] void AddScoresUntilKilled(const std::filesystem::path& file, int progress) {
    std::ostringstream log;
    const auto store = Store::Open(file, log);
    const char tick = 1;
    // Starts one above the stored top score, so each round's child carries on the sequence where
    // the last killed child stopped. With an empty table, place 1 reads as an empty entry, whose
    // score is 0, so the first child starts at 1.
    for (int next = ReadHighScore(*store, kGame, 1).score + 1;; ++next) {
        // The first tick tells the parent that the store is open, and each later tick that the
        // previous add has returned. If a write fails, the forked copy ends with _exit, so no
        // test-framework exit handling runs in it.
        if (write(progress, &tick, 1) != 1) _exit(1);
        // The result is ignored: each score is higher than every score in the table, so it enters.
        AddHighScore(*store, kGame, "P" + std::to_string(next), next);
    }
}

::testing::AssertionResult IsATableTheChildCouldLeave(const std::vector<HighScore>& table) {
    // An empty table is allowed, because the child may be killed before its first add is stored.
    if (table.empty()) return ::testing::AssertionSuccess();
    const int top = table.front().score;
    // A top below ten means the table holds only that many entries, e.g. top 4 gives P4, P3, P2,
    // P1; from 10 up the table is full.
    const std::size_t expected = static_cast<std::size_t>(std::min(top, kHighScorePlaces));
    if (table.size() != expected) return ::testing::AssertionFailure() << table.size() << " entries under " << top;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Place i must hold the score top - i under the name P<score>; e.g. a top of 15 expects
        // P15 down to P6.
        const int score = top - static_cast<int>(i);
        if (table[i] != HighScore{"P" + std::to_string(score), score}) {
            return ::testing::AssertionFailure()
                   << "place " << i + 1 << " holds " << table[i].name << " " << table[i].score;
        }
    }
    return ::testing::AssertionSuccess();
}

// Each round lets the child finish none, one or two adds and then kills it at
// a random moment within the next, whatever an add costs on this machine.
TEST_F(HighScoresTest, AProcessKilledWhileAddingLeavesAWholeSortedTable) {
    using Clock = std::chrono::steady_clock;
    const std::filesystem::path file = dir_.path() / "killed.sqlite";
    // A fixed seed, so the kill moments are the same on every run.
    std::mt19937 random(20240607);
    // A running estimate of how long one add takes, starting at 5 ms and updated from each
    // measured gap between ticks.
    Clock::duration addTime = std::chrono::milliseconds(5);
    int previousTop = 0;
    for (int round = 0; round < 60; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            // The child never returns from here, so it never reaches the parent's code below.
            AddScoresUntilKilled(file, pipeEnds[1]);
        }
        // The parent closes its copy of the write end, so a read returns end-of-file when the
        // child dies instead of blocking.
        close(pipeEnds[1]);
        const int addsBeforeKill = std::uniform_int_distribution<int>(0, 2)(random);
        char tick = 0;
        bool started = read(pipeEnds[0], &tick, 1) == 1;
        for (int add = 0; add < addsBeforeKill && started; ++add) {
            const Clock::time_point begin = Clock::now();
            started = read(pipeEnds[0], &tick, 1) == 1;
            // Averages the old estimate with the new measurement, e.g. 5 ms and a measured 3 ms
            // give 4 ms.
            addTime = (addTime + (Clock::now() - begin)) / 2;
        }
        const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(addTime).count();
        // Sleeps a uniform time between zero and one add's estimated length, so the kill can fall
        // at any point of the add in progress.
        usleep(static_cast<useconds_t>(std::uniform_int_distribution<long long>(0, delay)(random)));
        kill(child, SIGKILL);
        int status = 0;
        // The child is reaped before the file is reopened, so no writer is left on the store.
        waitpid(child, &status, 0);
        close(pipeEnds[0]);
        // Checked only after the child is killed and reaped, so a failure here leaves no child
        // running.
        ASSERT_TRUE(started) << "the child could not open the store or add";

        std::ostringstream log;
        const auto reopened = Store::Open(file, log);
        const std::vector<HighScore> table = ReadHighScores(*reopened, kGame);
        ASSERT_TRUE(IsATableTheChildCouldLeave(table)) << "round " << round;
        const int top = table.empty() ? 0 : table.front().score;
        // Whatever an earlier round left in the table must survive later kills, so the top score
        // never falls.
        ASSERT_GE(top, previousTop) << "an entry already kept was lost";
        previousTop = top;
        // The reopened store must have reported nothing, so each kill left a file that needed no
        // repair.
        EXPECT_EQ(log.str(), "") << "the store needed no repair";
    }
    // A top above ten shows that the rounds reached adds that push an entry out of a full table.
    EXPECT_GT(previousTop, kHighScorePlaces) << "the children got to add scores, beyond a full table";
}

}  // namespace
}  // namespace quillon::app
