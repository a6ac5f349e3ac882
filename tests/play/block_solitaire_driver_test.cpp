// Block Solitaire played through the test driver process by mouse alone: a
// search over the table model plans a win from the first dump, which lists
// the stock in order, and each pair is removed by a click on one card and
// then on the other, at the places the layout gives.
#include <gtest/gtest.h>

#include "games/block_solitaire.h"
#include "table_model.h"

namespace quillon::play_test {
namespace {

using B = BlockSolitaireGame;
constexpr int kSearchNodeLimit = 200'000;
// A deal the search wins (it won each of the first ten).
constexpr int kWinningSeed = 1;

// The gaps a pair leaves are filled from the stock by the game itself.
std::optional<Move> Refill(const TableGame&, const Table& table) { return B::RefillMove(table); }

std::string ClickPlace(int place) { return Command("click", Offset(B::Place(place), kCardCentre)); }

using BlockSolitaireDriverTest = ModelDriverTest;

TEST_F(BlockSolitaireDriverTest, ADealIsWonByClicks) {
    StoreOptions({}, {});
    std::optional<TableDump> dump = StartDeal(B::kGameId, kWinningSeed);
    ASSERT_TRUE(dump);
    driver_->Send(Screenshot("deal"));
    TableModel model(B::kGameId, {}, Refill);
    ASSERT_TRUE(model.Load(*dump));
    Table position = model.Game().Cards();
    const std::optional<std::vector<Move>> plan = model.Solve(position, kSearchNodeLimit);
    ASSERT_TRUE(plan) << "seed " << kWinningSeed << " is not a deal the search wins";
    for (const Move& move : *plan) {
        EXPECT_FALSE(dump->Finished()) << dump->status;
        // The first click selects, the second removes the pair.
        const std::vector<std::string> clicks = {ClickPlace(move.from), ClickPlace(move.from2)};
        dump = PlayMove(clicks, *dump);
        ASSERT_TRUE(dump);
        position = model.After(position, move);
        ExpectPilesMatch(model.Game().Layout(), position, *dump, clicks.back());
        if (HasFailure()) return;
        // Midway, a shot with the next pair's first card selected.
        if (&move == &plan->at(plan->size() / 2)) {
            driver_->Send(ClickPlace(plan->at(plan->size() / 2 + 1).from));
            driver_->Send(Screenshot("played"));
            driver_->Send(ClickPlace(plan->at(plan->size() / 2 + 1).from));
        }
    }
    EXPECT_TRUE(dump->Won()) << dump->status;
    driver_->Send("advance 6");
    ExpectCleanExit();
}

}  // namespace
}  // namespace quillon::play_test
