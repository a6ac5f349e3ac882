// Gate played through the test driver process by mouse alone: a search over
// the table model plans a win from the first dump, which lists every card
// (the stock in order), and each move is made by a click, a drag or a
// double-click at the places the layout gives.
#include <gtest/gtest.h>

#include "games/gate.h"
#include "table_model.h"

namespace quillon::play_test {
namespace {

constexpr int kGate = 24;
// With no recycle and whole columns only, few deals can be won (the search
// wins none of the first six seeds); with the waste turned back as often as
// wanted and partial moves, this seed's deal is.
constexpr int kWinningSeed = 3;
const std::vector<std::pair<int, int>> kOptions = {{kGateRecycles, kInfiniteRecycles}, {kGateMovePartial, 1}};
constexpr int kSearchNodeLimit = 400'000;

using GateDriverTest = ModelDriverTest;

TEST_F(GateDriverTest, ADealIsWonByMouseAlone) {
    WinByMouse(kGate, kWinningSeed, kOptions, GateRuleOptions(), {}, kSearchNodeLimit);
}

}  // namespace
}  // namespace quillon::play_test
