// Scorpion played through the test driver process by mouse alone: a search
// over the table model plans a win from the first dump, which lists every
// card (the face-down ones and the stock too), and each move is made by a
// click or a drag at the places the layout gives.
#include <gtest/gtest.h>

#include "games/scorpion.h"
#include "table_model.h"

namespace quillon::play_test {
namespace {

constexpr int kScorpion = 48;
// The search wins seeds 2, 3, 4 and 9 of the first fifteen within this
// bound; seed 2 needs 64 moves, among them the stock's deal and turn-ups.
constexpr int kWinningSeed = 2;
constexpr int kSearchNodeLimit = 400'000;

using ScorpionDriverTest = ModelDriverTest;

TEST_F(ScorpionDriverTest, ADealIsWonByMouseAlone) {
    WinByMouse(kScorpion, kWinningSeed, {}, {}, {}, kSearchNodeLimit);
}

}  // namespace
}  // namespace quillon::play_test
