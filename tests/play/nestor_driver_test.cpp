// Nestor played through the test driver process by mouse alone: a search
// over the table model plans a win from the first dump, which lists every
// card (the stock in order), and each pair is taken by a click on each of
// its two top cards, each stock card turned by a click on the stock.
#include <gtest/gtest.h>

#include "games/nestor.h"
#include "table_model.h"

namespace quillon::play_test {
namespace {

constexpr int kNestor = 37;
// The search wins seeds 3, 4, 5, 8, 9 and 10 of the first ten; seed 3 takes
// 30 steps, the reserve's cards among them.
constexpr int kWinningSeed = 3;
constexpr int kSearchNodeLimit = 400'000;

using NestorDriverTest = ModelDriverTest;

TEST_F(NestorDriverTest, ADealIsWonByMouseAlone) {
    WinByMouse(kNestor, kWinningSeed, {}, {}, {}, kSearchNodeLimit);
}

}  // namespace
}  // namespace quillon::play_test
