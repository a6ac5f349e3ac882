// Chameleon, Fortune's Favor and Storehouse played through the test driver
// process by mouse alone: the first dump lists every card (the stock and the
// reserve in order), a search over the table model plans a win, and each
// move is made by a click on the stock, a drag or a double-click at the
// places the layout gives; the columns the game fills by itself are
// followed by the model.
#include <gtest/gtest.h>

#include "games/reserve_games.h"
#include "table_model.h"

namespace quillon::play_test {
namespace {

constexpr int kChameleon = 12, kFortunesFavor = 20, kStorehouse = 55;
constexpr int kSearchNodeLimit = 300'000;
// Seeds whose deals the search wins. Chameleon, with no redeal and three
// columns, is won far less often: the first deal the search wins is seed
// 34's, and a smaller search finds it.
constexpr int kFortunesFavorSeed = 1, kStorehouseSeed = 2, kChameleonSeed = 34;
constexpr int kChameleonNodeLimit = 60'000;

std::optional<Move> FillsColumns(const TableGame& game, const Table& table) {
    return static_cast<const ReserveGame&>(game).AutomaticMove(table);
}

using ReserveGamesDriverTest = ModelDriverTest;

TEST_F(ReserveGamesDriverTest, AFortunesFavorDealIsWonByMouseAlone) {
    WinByMouse(kFortunesFavor, kFortunesFavorSeed, {}, {}, FillsColumns, kSearchNodeLimit);
}

TEST_F(ReserveGamesDriverTest, AStorehouseDealIsWonByMouseAlone) {
    WinByMouse(kStorehouse, kStorehouseSeed, {}, {}, FillsColumns, kSearchNodeLimit);
}

TEST_F(ReserveGamesDriverTest, AChameleonDealIsWonByMouseAlone) {
    WinByMouse(kChameleon, kChameleonSeed, {}, {}, FillsColumns, kChameleonNodeLimit);
}

}  // namespace
}  // namespace quillon::play_test
