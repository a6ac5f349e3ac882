// King Albert won through the test driver process by mouse alone, from a
// deal a search over the table model wins.
#include <gtest/gtest.h>

#include "games/king_albert.h"
#include "open_game_play.h"

namespace quillon::play_test {
namespace {

constexpr int kKingAlbert = 30;
// The search wins the deal of seed 5 and none before it.
constexpr int kFirstSeed = 5;
constexpr int kSeedsToTry = 4;
constexpr int kSearchNodeLimit = 200'000;

// A card whose other-colour neighbours one rank lower are both home can
// serve as no target any more: sending it home is never a mistake. Aces and
// Twos always go.
bool NeededByNoCard(const Table& table, const Move& move) {
    if (table.At(move.to).role != PileRole::Foundation) return false;
    const Card card = table.At(move.from).Top();
    if (card.PipValue() <= 2) return true;
    int lowerOnesHome = 0;
    for (int f = 0; f < KingAlbertGame::kFoundations; ++f) {
        const Card top = table.At(KingAlbertGame::FoundationPile(f)).Top();
        if (!top.IsNone() && top.IsRed() != card.IsRed() && top.PipValue() >= card.PipValue() - 1) ++lowerOnesHome;
    }
    return lowerOnesHome == 2;
}

using KingAlbertDriverTest = OpenGameDriverTest;

TEST_F(KingAlbertDriverTest, ADealIsWonByMouseAlone) {
    WinADeal<KingAlbertGame>(kKingAlbert, NeededByNoCard, kFirstSeed, kSeedsToTry, kSearchNodeLimit);
}

}  // namespace
}  // namespace quillon::play_test
