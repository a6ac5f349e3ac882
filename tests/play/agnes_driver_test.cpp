// Agnes played through the test driver process by mouse alone: a search
// over the table model plans a win from the first dump, which lists every
// card (the stock in order), and each move is made by a click, a drag or a
// double-click at the places the layout gives.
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

using AgnesDriverTest = ModelDriverTest;

TEST_F(AgnesDriverTest, ADealIsWonByMouseAlone) {
    WinByMouse(kAgnes, kWinningSeed, {}, AgnesRuleOptions(), AgnesFollows, kSearchNodeLimit);
}

}  // namespace
}  // namespace quillon::play_test
