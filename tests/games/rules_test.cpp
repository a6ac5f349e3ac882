// The rank cycle and the placing predicates.
#include <gtest/gtest.h>

#include "games/rules.h"

namespace quillon {
namespace {

constexpr int kTwo = 0, kSix = 4, kSeven = 5, kQueen = 10;
constexpr Card kNone{};

TEST(RankCycle, WrapsAtAceAndKing) {
    EXPECT_EQ(NextRank(kRankKing), kRankAce);
    EXPECT_EQ(NextRank(kRankAce), kTwo);
    EXPECT_EQ(PreviousRank(kRankAce), kRankKing);
    EXPECT_EQ(PreviousRank(kTwo), kRankAce);
    EXPECT_EQ(RankDistance(kRankAce, kTwo), 1);
    EXPECT_EQ(RankDistance(kSeven, kSix), 12);
    EXPECT_EQ(RankDistance(kSeven, kSeven), 0);
}

TEST(TableauPredicates, ColourAndSuitRulesOverTheCycle) {
    struct Case {
        bool (*rule)(Card, Card);
        const char* name;
        Card moving, target;
        bool expected;
    };
    const Card redSix{1, kSix}, blackSeven{0, kSeven}, redSeven{3, kSeven}, sameSuitSeven{1, kSeven};
    const Case cases[] = {
        {OneLowerOtherColour, "red six on black seven", redSix, blackSeven, true},
        {OneLowerOtherColour, "red six on red seven", redSix, redSeven, false},
        {OneLowerOtherColour, "black seven on red six (upwards)", blackSeven, redSix, false},
        {OneLowerOtherColour, "black king on red ace wraps", {0, kRankKing}, {1, kRankAce}, true},
        {OneLowerOtherColour, "red ace on black two wraps", {1, kRankAce}, {0, kTwo}, true},
        {OneLowerOtherColour, "no card", kNone, blackSeven, false},
        {OneLowerOtherColour, "joker", {4, kRankJoker}, {0, kRankAce}, false},
        {OneLowerSameColour, "red six on red seven", redSix, redSeven, true},
        {OneLowerSameColour, "red six on black seven", redSix, blackSeven, false},
        {OneLowerOtherSuit, "six on seven of another red suit", redSix, redSeven, true},
        {OneLowerOtherSuit, "six on seven of its own suit", redSix, sameSuitSeven, false},
        {OneLowerSameSuit, "six on seven of its own suit", redSix, sameSuitSeven, true},
        {OneLowerSameSuit, "six on seven of the other red suit", redSix, redSeven, false},
        {OneHigherSameSuit, "seven on six of its suit", sameSuitSeven, redSix, true},
        {OneHigherSameSuit, "two on ace wraps", {2, kTwo}, {2, kRankAce}, true},
        {OneHigherSameSuit, "queen on ten skips", {2, kQueen}, {2, kRankTen}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rule(c.moving, c.target), c.expected) << c.name;
}

TEST(FoundationRule, StartRankOnlyOnEmptyAndThenUpTheCycle) {
    struct Case {
        Card moving, top;
        int startRank;
        bool expected;
    };
    const Case cases[] = {
        {{0, kRankAce}, kNone, kRankAce, true},
        {{0, kTwo}, kNone, kRankAce, false},
        {{0, kRankAce}, {1, kRankKing}, kRankAce, false},  // the start rank never goes on a pile
        {{0, kSeven}, kNone, kSeven, true},
        {{0, kRankAce}, kNone, kSeven, false},
        {{0, kRankAce}, {0, kRankKing}, kSeven, true},
        {{0, kTwo}, {0, kRankAce}, kSeven, true},
        {{0, kSeven}, {0, kSix}, kSeven, false},  // a full foundation takes nothing more
        {{1, kTwo}, {0, kRankAce}, kSeven, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitsFoundation(c.moving, c.top, c.startRank), c.expected)
            << CardCode(c.moving) << " on " << CardCode(c.top) << ", start " << c.startRank;
    }
}

// Cards as a pile lays them, bottom first (rank codes of one suit).
Pile PileOf(std::initializer_list<int> ranks) {
    Pile pile;
    for (const int rank : ranks) pile.cards.push_back({Card{0, rank}, true});
    return pile;
}

std::vector<int> Ranks(const std::vector<Card>& cards) {
    std::vector<int> ranks;
    for (const Card card : cards) ranks.push_back(card.rank);
    return ranks;
}

TEST(StockTurnCandidates, TurnTopsOfThisPassAndOfEachPassAfterATurnBack) {
    // Stock 1..5 with 5 on top, waste 6 and 7 with 7 on top.
    const Pile stock = PileOf({1, 2, 3, 4, 5});
    const Pile waste = PileOf({6, 7});
    struct Case {
        int cardsDealt, recyclesLeft;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // Turns of three from the top: 5 4 [3], then 2 [1] (the last, short turn).
        {3, 0, {7, 3, 1}},
        // Laid out after this pass: 6 7 5 4 3 2 1; the next pass draws 1 2 [3] 4 5 [7] [6].
        {3, 1, {7, 3, 1, 3, 7, 6}},
        // The pass after that draws 6 7 [5] 4 3 [2] [1].
        {3, 2, {7, 3, 1, 3, 7, 6, 5, 2, 1}},
        {1, 0, {7, 5, 4, 3, 2, 1}},
        {3, 99999, {7, 3, 1, 3, 7, 6, 5, 2, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ranks(StockTurnCandidates(stock, waste, c.cardsDealt, c.recyclesLeft)), c.expected)
            << c.cardsDealt << " dealt, " << c.recyclesLeft << " turns back left";
    }
    EXPECT_TRUE(StockTurnCandidates(Pile{}, Pile{}, 1, 5).empty());
}

}  // namespace
}  // namespace quillon
