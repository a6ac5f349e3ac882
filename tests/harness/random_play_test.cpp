// Random play of every built game through the test driver, and the checks
// the random player relies on, shown to catch the faults they are for.
#include <gtest/gtest.h>

#include "random_play.h"

namespace quillon::harness {
namespace {

// Uses the test data folder, not the default data folder that random-play uses.
DriverSetup Driver() { return {QUILLON_DRIVER, QUILLON_TEST_DATA_DIR}; }

// A few rounds of every game the catalogue has built: short enough for every
// test run, long enough to reach moves, undos, pauses and new deals.
class RandomPlay : public testing::TestWithParam<int> {};

TEST_P(RandomPlay, KeepsEveryCardThePanelAndUndo) {
    PlayTotals totals;
    // Seed 1, 200 events in rounds of at most 50 gives four rounds, alternating plain and undo
    // rounds; the report is the shrunk failing round.
    const auto report = PlayGame(Driver(), GetParam(), 1, 200, 50, totals);
    EXPECT_FALSE(report) << *report;
    // Guards against a run where every input missed the table: the checks would then pass with
    // nothing tested.
    EXPECT_GT(totals.changes, 0) << "no input changed the table";
}

// One test per game id that BuiltGameIds returns, so the list follows whatever the program has
// built.
INSTANTIATE_TEST_SUITE_P(Catalogue, RandomPlay, testing::ValuesIn(BuiltGameIds()));

// The smallest first dump the checker accepts: a four-card pack (A1, 32, 40, 41) in three piles,
// with parentheses kept as dumped around face-down codes.
constexpr const char* kDeal =
    "game 31 Klondike\n"
    "score 0 elapsed 0 paused 0 finished 0 won 0 undo 0 panel Score|0\n"
    "pile waste:\n"
    "pile tableau0: A1 (32)\n"
    "pile stock: (40) (41)\n";

// A parse error is recorded as a test failure, but an empty list is still returned, so the
// caller's CheckDumps runs anyway.
std::vector<TableState> Dumps(const std::string& output) {
    std::string error;
    auto dumps = ParseDumps(output, error);
    EXPECT_TRUE(dumps) << error;
    return dumps.value_or(std::vector<TableState>{});
}

// Each table follows the deal above after one input.
struct BadTable {
    const char* fault;
    const char* kind;
    const char* table;
};

class CheckerCatches : public testing::TestWithParam<BadTable> {};

TEST_P(CheckerCatches, Fault) {
    // An undo round with one event, so each table below is read as the dump after that event.
    const Round round{31, 1, true, {"click 1 1"}};
    const auto failure = CheckDumps(round, Dumps(std::string(kDeal) + GetParam().table));
    ASSERT_TRUE(failure) << GetParam().fault;
    EXPECT_EQ(failure->kind, GetParam().kind) << failure->message;
}

// Each table differs from a correct one in one way: 41 in two piles, 41 missing, a panel of 5
// against score 0, a pause the panel ignores, or a last dump where 32 has lost its parentheses.
INSTANTIATE_TEST_SUITE_P(
    Faults, CheckerCatches,
    testing::Values(
        BadTable{"a card twice", "cards",
                 "game 31 Klondike\nscore 0 elapsed 0 paused 0 finished 0 won 0 undo 1 panel Score|0\n"
                 "pile waste: 41\npile tableau0: A1 (32)\npile stock: (40) (41)\n"},
        BadTable{"a card lost", "cards",
                 "game 31 Klondike\nscore 0 elapsed 0 paused 0 finished 0 won 0 undo 1 panel Score|0\n"
                 "pile waste:\npile tableau0: A1 (32)\npile stock: (40)\n"},
        BadTable{"a stale panel", "panel",
                 "game 31 Klondike\nscore 0 elapsed 0 paused 0 finished 0 won 0 undo 1 panel Score|5\n"
                 "pile waste: 41\npile tableau0: A1 (32)\npile stock: (40)\n"},
        BadTable{"no pause shown", "panel",
                 "game 31 Klondike\nscore 0 elapsed 0 paused 1 finished 0 won 0 undo 0 panel Score|0\n"
                 "pile waste:\npile tableau0: A1 (32)\npile stock: (40) (41)\n"},
        BadTable{"undo leaves a card turned", "undo",
                 "game 31 Klondike\nscore 0 elapsed 0 paused 0 finished 0 won 0 undo 0 panel Score|0\n"
                 "pile waste: 41\npile tableau0: A1 (32)\npile stock: (40)\n"
                 "game 31 Klondike\nscore -5 elapsed 0 paused 0 finished 0 won 0 undo 0 panel Score|-5\n"
                 "pile waste:\npile tableau0: A1 32\npile stock: (40) (41)\n"}));

TEST(CheckerCatches, FinalScoreThatChanges) {
    const Round round{31, 1, false, {"command 1007", "click 1 1"}};
    const std::string finished =
        "game 31 Klondike\nscore 0 elapsed 0 paused 0 finished 1 won 0 undo 0 panel Final Score|";
    // Both finished dumps hold all four cards in the stock, so the card check passes and only the
    // Final Score panel going from 0 to 7 can fail.
    const auto failure = CheckDumps(round, Dumps(std::string(kDeal) + finished + "0\npile stock: (40) (41) A1 (32)\n" +
                                                 finished + "7\npile stock: (40) (41) A1 (32)\n"));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, "panel") << failure->message;
}

TEST(CheckerPasses, UndoneRoundAndUnevenInputCounts) {
    const Round round{31, 1, true, {"click 1 1"}};
    const std::string moved =
        "game 31 Klondike\nscore 0 elapsed 0 paused 0 finished 0 won 0 undo 1 panel Score|0\n"
        "pile waste: 41\npile tableau0: A1 (32)\npile stock: (40)\n";
    const std::string undone =
        "game 31 Klondike\nscore -5 elapsed 0 paused 0 finished 0 won 0 undo 0 panel Score|-5\n"
        "pile waste:\npile tableau0: A1 (32)\npile stock: (40) (41)\n";
    // The last dump has the deal's piles back with score -5 and panel -5 in step, so the undo
    // check compares piles and not the score.
    EXPECT_FALSE(CheckDumps(round, Dumps(std::string(kDeal) + moved + undone)));
}

}  // namespace
}  // namespace quillon::harness
