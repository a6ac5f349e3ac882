// Agnes played through the test driver process by mouse alone. The first
// dump lists every card (the stock in order), so a search over the table
// model plans a win; each move of the plan is then made by a click, a drag
// or a double-click at the places the layout gives, and after every step
// each card must lie in exactly one pile, as the model predicts.
#include <gtest/gtest.h>

#include "games/agnes.h"
#include "table_model.h"

namespace quillon::play_test {
namespace {

constexpr int kAgnes = 3;
// A seed whose deal the search wins with the default options.
constexpr int kWinningSeed = 1;
constexpr int kSearchNodeLimit = 400'000;

std::optional<Move> AgnesFollows(const TableGame& game, const Table& table) {
    return static_cast<const AgnesGame&>(game).AutomaticMove(table);
}

class AgnesDriverTest : public DriverTest {};

TEST_F(AgnesDriverTest, ADealIsWonByMouseAlone) {
    const int seed = kWinningSeed;
    std::optional<TableDump> dump = StartDeal(kAgnes, seed);
    ASSERT_TRUE(dump);
    TableModel model(kAgnes, {}, AgnesFollows);
    ASSERT_TRUE(model.Load(*dump)) << "the dump holds the whole deal";
    Table table = model.Game().Cards();
    const std::optional<std::vector<Move>> plan = model.Solve(table, kSearchNodeLimit);
    ASSERT_TRUE(plan) << "seed " << seed << " is not a deal the search wins";

    const std::filesystem::path shots = QUILLON_PLAY_SHOTS_DIR;
    std::filesystem::create_directories(shots);
    driver_->Send("screenshot " + (shots / "agnes-deal.png").string());
    for (std::size_t step = 0; step < plan->size(); ++step) {
        EXPECT_FALSE(dump->Finished()) << dump->status;
        const std::vector<std::string> mouse = model.MouseFor(table, (*plan)[step]);
        dump = PlayMove(mouse, *dump);
        ASSERT_TRUE(dump);
        table = model.After(table, (*plan)[step]);
        model.ExpectMatches(table, *dump, mouse.front());
        if (HasFailure()) return;
        if (step == plan->size() / 2) driver_->Send("screenshot " + (shots / "agnes-played.png").string());
    }
    EXPECT_TRUE(dump->Won()) << dump->status;
    driver_->Send("advance 6");
    EXPECT_EQ(driver_->Finish(), 0);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace quillon::play_test
