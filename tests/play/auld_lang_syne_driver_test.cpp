// Auld Lang Syne played through the test driver process by mouse alone: the
// table model loads the first dump, and each move is a click on the stock or
// on a pile's top card at the places the layout gives.
#include <gtest/gtest.h>

#include "games/auld_lang_syne.h"
#include "table_model.h"

namespace quillon::play_test {
namespace {

// The game is very rarely won: the search won none of the first 400 deals
// (it has little to choose: only the order of the plays and when to deal).
// So a plain player plays a deal to its blocked end, with the start card
// taken from the deck so that the first foundation starts with it.
constexpr int kBlockedSeed = 5;
const std::vector<std::pair<int, int>> kOptions = {{kAuldStartCard, kStartCardFromDeck}};

using AuldLangSyneDriverTest = ModelDriverTest;

TEST_F(AuldLangSyneDriverTest, ADealIsPlayedByClicksToItsBlockedEnd) {
    PlayToBlockedEnd(AuldLangSyneGame::kGameId, kBlockedSeed, kOptions, AuldLangSyneRuleOptions());
}

}  // namespace
}  // namespace quillon::play_test
