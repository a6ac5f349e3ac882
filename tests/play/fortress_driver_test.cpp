// Fortress and Chessboard won through the test driver process by mouse
// alone, from deals a search over the table model wins.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "games/fortress.h"
#include "open_game_play.h"

namespace quillon::play_test {
namespace {

// Fortress is seldom won: the search wins the deal of seed 28 and none
// before it. Chessboard, where the player picks the base rank, wins its
// first.
constexpr int kFortressSeed = 28;
constexpr int kChessboardSeed = 1;
constexpr int kSeedsToTry = 4;
constexpr int kSearchNodeLimit = 200'000;

// Rows build only in suit, so a card that goes onto its suit on a
// foundation is hardly ever needed in a row: the card below it is home
// already, and the one above can follow it. Choosing Chessboard's base is
// left to the search.
bool OntoItsSuitHome(const Table& table, const Move& move) {
    return table.At(move.to).role == PileRole::Foundation && !table.At(move.to).Empty();
}

struct Case {
    int id;
    const char* name;
    int seed;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name << " from seed " << c.seed; }

class FortressDriverTest : public OpenGameDriverTest, public testing::WithParamInterface<Case> {};

TEST_P(FortressDriverTest, ADealIsWonByMouseAlone) {
    const Case c = GetParam();
    WinADeal<FortressGame>(c.id, OntoItsSuitHome, c.seed, kSeedsToTry, kSearchNodeLimit);
}

INSTANTIATE_TEST_SUITE_P(BothGames, FortressDriverTest,
                         testing::Values(Case{19, "fortress", kFortressSeed}, Case{13, "chessboard", kChessboardSeed}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillon::play_test
