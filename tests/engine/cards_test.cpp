/*
 * Checks per-rank values, names, suit colours, the empty card and two-character codes against
 * fixed tables. Ranks run from 0 for a Two to 12 for an Ace, and ranks outside 0..12 give zero
 * values and an empty name.
 */
#include <gtest/gtest.h>

#include "engine/card.h"

namespace quillon {
namespace {

TEST(CardValues, FollowTheRankTable) {
    struct Row {
        int rank;
        int pip;
        int high;
        int count;
        std::string_view name;
    };
    // The Ace has pip value 1 but high value 14. Jack, Queen and King keep 11, 12 and 13 as pips
    // but count as 10.
    const Row rows[] = {
        {0, 2, 2, 2, "Two"},     {7, 9, 9, 9, "Nine"},      {8, 10, 10, 10, "Ten"},
        {9, 11, 11, 10, "Jack"}, {10, 12, 12, 10, "Queen"}, {11, 13, 13, 10, "King"},
        {12, 1, 14, 1, "Ace"},   {13, 0, 0, 0, ""},         {-1, 0, 0, 0, ""},
        {14, 0, 0, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rank);
        EXPECT_EQ(PipValue(row.rank), row.pip);
        EXPECT_EQ(HighValue(row.rank), row.high);
        EXPECT_EQ(CountValue(row.rank), row.count);
        EXPECT_EQ(RankName(row.rank), row.name);
        const Card card{1, row.rank};
        EXPECT_EQ(card.PipValue(), row.pip);
        EXPECT_EQ(card.HighValue(), row.high);
        EXPECT_EQ(card.CountValue(), row.count);
    }
}

TEST(CardValues, ColourEqualityAndCodes) {
    EXPECT_FALSE((Card{0, 5}.IsRed()));
    EXPECT_TRUE((Card{1, 5}.IsRed()));
    EXPECT_FALSE((Card{2, 5}.IsRed()));
    EXPECT_TRUE((Card{3, 5}.IsRed()));
    // Suits 1 and 3 are red, and so is suit 4 with rank 13.
    EXPECT_TRUE((Card{4, 13}.IsRed()));

    EXPECT_TRUE(Card{}.IsNone());
    // A default card equals {-1, -1}, and equality needs both suit and rank to match.
    EXPECT_EQ(Card{}, (Card{-1, -1}));
    EXPECT_NE((Card{1, 5}), (Card{1, 6}));
    EXPECT_NE((Card{1, 5}), (Card{2, 5}));

    // A code is the rank letter followed by the suit digit, X for rank 13. A card outside the
    // table gives "--".
    EXPECT_EQ(CardCode(Card{3, 8}), "T3");
    EXPECT_EQ(CardCode(Card{4, 13}), "X4");
    EXPECT_EQ(CardCode(Card{0, 12}), "A0");
    EXPECT_EQ(CardCode(Card{7, 3}), "--");
    EXPECT_FALSE(IsStorableCard(Card{0, -1}));
    EXPECT_FALSE(IsStorableCard(Card{5, 0}));
}

}  // namespace
}  // namespace quillon
