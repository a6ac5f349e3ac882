// Quadrille played through the test driver process by mouse alone: clicks
// on the stock, and double-clicks or drags of the waste's top card. With
// the waste turned back twice, few deals can be won (the search wins none
// of the first twenty seeds), so one such deal is played to its blocked end;
// with unlimited turns back, a deal is won from a plan the search finds.
#include <gtest/gtest.h>

#include "games/quadrille.h"
#include "table_model.h"

namespace quillon::play_test {
namespace {

constexpr int kQuadrille = 45;
constexpr int kSeed = 1;
constexpr int kSearchNodeLimit = 400'000;

using QuadrilleDriverTest = ModelDriverTest;

TEST_F(QuadrilleDriverTest, ADealWithUnlimitedRecyclesIsWonByMouseAlone) {
    WinByMouse(kQuadrille, kSeed, {{kQuadrilleRecycles, kInfiniteRecycles}}, QuadrilleRuleOptions(), {},
               kSearchNodeLimit);
}

TEST_F(QuadrilleDriverTest, ADealWithTheDefaultRulesIsPlayedToItsBlockedEnd) {
    PlayToBlockedEnd(kQuadrille, kSeed, {}, QuadrilleRuleOptions());
}

}  // namespace
}  // namespace quillon::play_test
