// Sir Tommy and Puss In Corner played through the test driver process by
// mouse alone: a search over the table model plans a win from the first
// dump, which lists the stock in order, and each move is made at the places
// the layout gives: a click on the stock, a drag of the waiting card onto a
// waste pile, a press on a waste pile's top card to play it home.
#include <gtest/gtest.h>

#include "games/sir_tommy.h"
#include "table_model.h"

namespace quillon::play_test {
namespace {

constexpr int kSearchNodeLimit = 400'000;
// Deals found once by running the search, or the plain player, over seeds.
constexpr int kSirTommyWinningSeed = 7;
constexpr int kPussWonSeed = 2;
constexpr int kPussBlockedSeed = 1;

using SirTommyDriverTest = ModelDriverTest;

// `move` on `table`, and when it starts the redeal, the rest of it: the
// game gathers every waste pile on one click.
Table Played(Table table, Move move) {
    table.Apply(move);
    if (move.kind != MoveKind::Recycle) return table;
    while (std::optional<Move> step = SirTommyGame::RedealStep(table)) table.Apply(*step);
    return table;
}

TEST_F(SirTommyDriverTest, SirTommyIsWonByMouseAlone) {
    WinByMouse(SirTommyGame::kSirTommy, kSirTommyWinningSeed, {}, {}, {}, kSearchNodeLimit);
}

// The search cannot follow the redeal (one click, four recycles), so a
// plain player plays these deals: the first move by the search's order,
// the redeal once the stock is out. One deal it wins, one it cannot.
TEST_F(SirTommyDriverTest, PussInCornerIsPlayedByMouseThroughItsRedeal) {
    struct Case {
        int seed;
        bool won;
    };
    for (const Case c : {Case{kPussWonSeed, true}, Case{kPussBlockedSeed, false}}) {
        SCOPED_TRACE(c.seed);
        std::optional<TableDump> dump = StartDeal(SirTommyGame::kPussInCorner, c.seed);
        ASSERT_TRUE(dump);
        TableModel model(SirTommyGame::kPussInCorner, {});
        ASSERT_TRUE(model.Load(*dump));
        Table position = model.Game().Cards();
        int redeals = 0;
        while (!dump->Finished()) {
            const std::optional<Move> move = model.GreedyMove(position);
            ASSERT_TRUE(move) << "no move left, yet the deal goes on: " << dump->status;
            redeals += move->kind == MoveKind::Recycle;
            const std::vector<std::string> mouse = model.MouseFor(position, *move);
            dump = PlayMove(mouse, *dump);
            ASSERT_TRUE(dump);
            position = Played(position, *move);
            ExpectPilesMatch(model.Game().Layout(), position, *dump, mouse.front());
            if (HasFailure()) return;
        }
        EXPECT_EQ(redeals, 1);
        EXPECT_EQ(dump->Won(), c.won) << dump->status;
        EXPECT_FALSE(model.Game().HasMoveLeft(position));
        driver_->Send("advance 6");
        ExpectCleanExit();
    }
}

}  // namespace
}  // namespace quillon::play_test
