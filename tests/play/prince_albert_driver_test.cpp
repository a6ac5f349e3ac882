// Prince Albert won through the test driver process by mouse alone: a
// search over the table model plans a win from the first dump, which shows
// every card, and each move (a card, or a run carried through the empty
// places) is made by a drag or a double-click at the places the layout
// gives, the table checked against the model after every step.
#include <gtest/gtest.h>

#include "games/prince_albert.h"
#include "open_game_play.h"
#include "table_model.h"

namespace quillon::play_test {
namespace {

constexpr int kPrinceAlbert = 41;
// The search wins the deal of seed 4 and none before it.
constexpr int kFirstSeed = 4;
constexpr int kSeedsToTry = 2;
constexpr int kSearchNodeLimit = 100'000;

using PrinceAlbertDriverTest = OpenGameDriverTest;

TEST_F(PrinceAlbertDriverTest, ADealIsWonByMouseAlone) {
    OpenGameModel<PrinceAlbertGame> planner(kPrinceAlbert, HomeMoveNeedsNoSearch, kSearchNodeLimit);
    std::optional<TableDump> dump;
    const std::optional<std::vector<Move>> plan = PlanFirstDeal(
        kPrinceAlbert, kFirstSeed, kSeedsToTry, planner, [&](const Table& table) { return planner.Solve(table); }, dump);
    ASSERT_TRUE(plan) << "none of " << kSeedsToTry << " deals from seed " << kFirstSeed << " is won by the search";
    // The mouse commands of a run come from the model that grips runs.
    TableModel mouse(kPrinceAlbert, {});
    ASSERT_TRUE(mouse.Load(*dump));

    driver_->Send(Screenshot("deal"));
    ASSERT_TRUE(PlayPlan(
        planner.Rules().Layout(), planner.Rules().Cards(), *plan, dump,
        [&](const Table& table, const Move& move) { return mouse.MouseFor(table, move); },
        [&](const Table& table, const Move& move) { return mouse.After(table, move); }));
    EXPECT_TRUE(dump->Won()) << dump->status;
    driver_->Send("advance 6");
    ExpectCleanExit();
}

}  // namespace
}  // namespace quillon::play_test
