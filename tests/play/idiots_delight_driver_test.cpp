// Idiot's Delight played through the test driver process by mouse alone: a
// search over the table model plans a win from the first dump, which lists
// the stock in order, and each step is made by clicks at the places the
// layout gives: the stock, or the two columns a move takes.
#include <gtest/gtest.h>

#include "games/idiots_delight.h"
#include "table_model.h"

namespace quillon::play_test {
namespace {

constexpr int kIdiotsDelight = 26;
// The search wins seed 5 alone of the first forty, in 69 steps.
constexpr int kWinningSeed = 5;
constexpr int kSearchNodeLimit = 400'000;

using Game = IdiotsDelightGame;

// Where a click chooses column `k`: its top card, or its empty place.
Point ColumnClick(const TableGame& game, const Table& table, int k) {
    const Pile& column = table.At(Game::ColumnPile(k));
    const Point at = column.Empty() ? Game::ColumnPlace(k)
                                    : game.Layout().CardPlace(table, Game::ColumnPile(k), column.Count() - 1);
    return Offset(at, kCardCentre);
}

// The clicks of a planned move: the stock for a round; for a discard the
// lower card and then a higher top of its suit; for a move into an empty
// column the card and then the empty place.
std::vector<std::string> ClicksFor(const TableGame& game, const Table& table, const Move& move) {
    if (move.kind == MoveKind::DealRow) return {ClickCard(game.Layout().Shape(Game::kStockPile).place)};
    int partner = move.to;
    if (move.kind == MoveKind::Remove) {
        for (int k = 0; k < Game::kColumns; ++k) {
            const Pile& column = table.At(Game::ColumnPile(k));
            const Card leaving = table.At(move.from).Top();
            if (!column.Empty() && column.Top().suit == leaving.suit && column.Top().HighValue() > leaving.HighValue()) {
                partner = k;
            }
        }
    }
    return {Command("click", ColumnClick(game, table, move.from)), Command("click", ColumnClick(game, table, partner))};
}

using IdiotsDelightDriverTest = ModelDriverTest;

TEST_F(IdiotsDelightDriverTest, ADealIsWonByMouseAlone) {
    WinByMouse(kIdiotsDelight, kWinningSeed, {}, {}, {}, kSearchNodeLimit, ClicksFor);
}

}  // namespace
}  // namespace quillon::play_test
