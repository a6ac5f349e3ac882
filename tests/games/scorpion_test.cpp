// Scorpion: the deal, what a column takes, the stock's one deal, turning up
// a face-down column, scores and undo, the win, and when a deal is blocked.
#include <gtest/gtest.h>

#include "games/scorpion.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

constexpr int kScorpion = 48;
constexpr int kTwo = 0, kThree = 1, kFive = 3, kSix = 4, kNine = 7, kQueen = 10;

using Game = ScorpionGame;

class ScorpionTest : public StoreGameFixture<ScorpionGame> {
protected:
    void SetUp() override { StartWith(kScorpion, {}, {}); }

    const Pile& At(int pile) const { return game->Cards().At(pile); }
    Point CardAt(int pile, int index) const { return game->Layout().CardPlace(game->Cards(), pile, index); }
    Point NextOn(int pile) const { return game->Layout().NextCardPlace(game->Cards(), pile); }

    // The whole suit from King down to Ace.
    static std::vector<Card> WholeSuit(int suit) {
        std::vector<Card> cards;
        for (int rank = kRankKing; rank >= kTwo; --rank) cards.push_back(C(suit, rank));
        cards.push_back(C(suit, kRankAce));
        return cards;
    }
};

// A table of the game's piles holding only the listed columns (the stock
// empty), for the no-move analysis, which looks at any table.
Table Columns(const std::vector<std::pair<int, std::vector<TableCard>>>& columns) {
    Table table;
    for (int k = 0; k < Game::kColumns; ++k) table.AddPile(PileRole::Tableau);
    table.AddPile(PileRole::Stock);
    for (const auto& [k, cards] : columns) table.PutBack(Game::ColumnPile(k), cards);
    return table;
}

TEST_F(ScorpionTest, DealsSevenColumnsAndKeepsThreeCardsInTheStock) {
    for (int k = 0; k < Game::kColumns; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(At(Game::ColumnPile(k)).Count(), Game::kDealtRows);
        EXPECT_EQ(At(Game::ColumnPile(k)).FirstFaceUpOnTop(), k < Game::kFaceDownColumns ? Game::kFaceDownRows : 0);
    }
    EXPECT_EQ(At(Game::kStockPile).Count(), Game::kStockCards);
    EXPECT_EQ(services.sounds.back(), "flip.wav");
    ExpectEveryCardOnce();
}

// A dragged card goes onto the next higher card of its suit with every card
// lying on it; only a King fills an empty column; nothing goes on an Ace or
// on a face-down card. An accepted drop scores 5 and is one undo step; a
// refused one leaves no step.
TEST_F(ScorpionTest, WhatAColumnTakes) {
    struct Case {
        const char* name;
        std::vector<TableCard> source;
        int index;  // the first card dragged
        std::vector<TableCard> target;
        bool accepted;
    };
    const Case cases[] = {
        {"a Five on the Six of its suit, with the cards on it", Up({C(kSpades, kFive), C(kHearts, kRankJack),
                                                                    C(kDiamonds, kTwo)}),
         0, Up({C(kSpades, kSix)}), true},
        {"a Five from the middle of a column", Up({C(kDiamonds, kNine), C(kSpades, kFive), C(kClubs, kThree)}), 1,
         Up({C(kSpades, kSix)}), true},
        {"a Five on a Six of another suit", Up({C(kSpades, kFive)}), 0, Up({C(kHearts, kSix)}), false},
        {"a Five on a Seven of its suit", Up({C(kSpades, kFive)}), 0, Up({C(kSpades, kSix + 1)}), false},
        {"a King on an Ace", Up({C(kDiamonds, kTwo), C(kSpades, kRankKing)}), 1, Up({C(kSpades, kRankAce)}), false},
        {"a King into an empty column", Up({C(kDiamonds, kTwo), C(kSpades, kRankKing)}), 1, {}, true},
        {"a Queen into an empty column", Up({C(kDiamonds, kTwo), C(kSpades, kQueen)}), 1, {}, false},
        {"a Five on a face-down Six", Up({C(kSpades, kFive)}), 0,
         {{C(kClubs, kNine), true}, {C(kSpades, kSix), false}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith(kScorpion, {}, {});
        Arrange({{Game::ColumnPile(0), c.source}, {Game::ColumnPile(1), c.target}}, Game::kStockPile);
        const int moved = static_cast<int>(c.source.size()) - c.index;
        Drag(CardAt(Game::ColumnPile(0), c.index), NextOn(Game::ColumnPile(1)));
        EXPECT_EQ(At(Game::ColumnPile(1)).Count(), static_cast<int>(c.target.size()) + (c.accepted ? moved : 0));
        EXPECT_EQ(At(Game::ColumnPile(0)).Count(), c.index + (c.accepted ? 0 : moved));
        EXPECT_EQ(game->Score(), c.accepted ? kMovePoints : 0);
        EXPECT_EQ(game->UndoCount(), c.accepted ? 1 : 0);
        if (c.accepted) {
            EXPECT_EQ(services.sounds.back(), "tableau.wav");
        }
        ExpectEveryCardOnce();
    }
}

// A King already at the bottom of its column lies no better in another empty
// column, and a release over its own column moves nothing.
TEST_F(ScorpionTest, AWholeColumnMovedIntoAnEmptyOneScoresNothing) {
    Arrange({{Game::ColumnPile(0), Up({C(kSpades, kRankKing), C(kSpades, kQueen)})}}, Game::kStockPile);
    Drag(CardAt(Game::ColumnPile(0), 0), CardAt(Game::ColumnPile(0), 0));
    EXPECT_EQ(game->UndoCount(), 0);
    Drag(CardAt(Game::ColumnPile(0), 0), NextOn(Game::ColumnPile(2)));
    EXPECT_EQ(At(Game::ColumnPile(2)).Count(), 2);
    EXPECT_EQ(game->Score(), 0);
}

TEST_F(ScorpionTest, TheStockDealsItsThreeCardsOnceToTheFirstColumns) {
    std::vector<Card> stock = CardsOf(Game::kStockPile);
    ClickStock();
    for (int k = 0; k < Game::kStockCards; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(At(Game::ColumnPile(k)).Count(), Game::kDealtRows + 1);
        EXPECT_TRUE(At(Game::ColumnPile(k)).TopFaceUp());
        EXPECT_EQ(At(Game::ColumnPile(k)).Top(), stock[static_cast<std::size_t>(Game::kStockCards - 1 - k)]);
    }
    EXPECT_TRUE(At(Game::kStockPile).Empty());
    EXPECT_EQ(game->Score(), 0);
    EXPECT_EQ(game->UndoCount(), 1);
    EXPECT_EQ(services.sounds.back(), "flip.wav");
    ClickStock();
    EXPECT_EQ(game->UndoCount(), 1) << "an empty stock takes no undo step";
    ExpectEveryCardOnce();
}

TEST_F(ScorpionTest, AColumnOfFaceDownCardsTurnsItsTopCardUpForNothing) {
    Arrange({{Game::ColumnPile(3), Down({C(kSpades, kFive), C(kHearts, kNine)})}}, Game::kStockPile);
    Click(TopOf(Game::ColumnPile(3)));
    EXPECT_EQ(At(Game::ColumnPile(3)).FirstFaceUpOnTop(), 1);
    EXPECT_EQ(At(Game::ColumnPile(3)).Top(), C(kHearts, kNine));
    EXPECT_EQ(game->Score(), 0);
    EXPECT_EQ(game->UndoCount(), 1);
}

TEST_F(ScorpionTest, UndoTakesBackOneMoveAndCostsFive) {
    Arrange({{Game::ColumnPile(0), Up({C(kSpades, kFive)})}, {Game::ColumnPile(1), Up({C(kSpades, kSix)})}},
            Game::kStockPile);
    const std::string before = Piles();
    Drag(TopOf(Game::ColumnPile(0)), NextOn(Game::ColumnPile(1)));
    ASSERT_EQ(game->Score(), kMovePoints);
    game->Undo();
    EXPECT_EQ(Piles(), before);
    EXPECT_EQ(game->Score(), -kUndoPenalty);
    EXPECT_EQ(services.sounds.back(), "undo.wav");
}

// Four whole suits win, in any columns and any order; the last Ace dropped
// ends the deal.
TEST_F(ScorpionTest, FourWholeSuitsInAnyColumnsWin) {
    std::vector<TableCard> spades = Up(WholeSuit(kSpades));
    spades.pop_back();
    Arrange({{Game::ColumnPile(6), Up(WholeSuit(kHearts))},
             {Game::ColumnPile(1), Up(WholeSuit(kClubs))},
             {Game::ColumnPile(4), Up(WholeSuit(kDiamonds))},
             {Game::ColumnPile(2), spades},
             {Game::ColumnPile(0), Up({C(kSpades, kRankAce)})}},
            Game::kStockPile);
    EXPECT_FALSE(game->GoalReached(game->Cards()));
    EXPECT_FALSE(game->IsFinished()) << "moving the last Ace's whole column wins";
    Drag(TopOf(Game::ColumnPile(0)), NextOn(Game::ColumnPile(2)));
    EXPECT_TRUE(game->IsWon());
}

TEST_F(ScorpionTest, AGivenUpDealTakesNoStockClick) {
    game->SetPendingCommand(kCommandGiveUp);
    game->ProcessInput();
    ASSERT_TRUE(game->IsFinished());
    ClickStock();
    EXPECT_EQ(At(Game::kStockPile).Count(), Game::kStockCards);
}

// The deal is blocked once no move uncovers a card or turns one up; a
// column moved whole counts only when a King with cards under it could then
// fill the emptied column.
TEST_F(ScorpionTest, WhenADealIsBlocked) {
    struct Case {
        const char* name;
        Table table;
        bool moveLeft;
    };
    const Case cases[] = {
        {"nothing fits", Columns({{0, Up({C(kSpades, kFive)})}, {1, Up({C(kHearts, kNine)})}}), false},
        {"a column of face-down cards", Columns({{0, Down({C(kSpades, kFive)})}}), true},
        {"the lowest face-up card leaves a face-down card",
         Columns({{0, {{C(kClubs, kTwo), false}, {C(kSpades, kFive), true}}}, {1, Up({C(kSpades, kSix)})}}), true},
        {"a card from the middle of a column",
         Columns({{0, Up({C(kClubs, kTwo), C(kSpades, kFive)})}, {1, Up({C(kSpades, kSix)})}}), true},
        {"a whole column onto another", Columns({{0, Up({C(kSpades, kFive)})}, {1, Up({C(kSpades, kSix)})}}), false},
        {"a King with cards under it and an empty column",
         Columns({{0, Up({C(kHearts, kThree), C(kClubs, kRankKing)})}}), true},
        {"a King at the bottom of its column", Columns({{0, Up({C(kClubs, kRankKing), C(kHearts, kThree)})}}), false},
        {"a whole column onto another frees a column for a buried King",
         Columns({{0, Up({C(kSpades, kFive)})},
                  {1, Up({C(kSpades, kSix)})},
                  {2, Up({C(kHearts, kThree), C(kClubs, kRankKing)})},
                  {3, Up({C(kHearts, kNine)})},
                  {4, Up({C(kDiamonds, kNine)})},
                  {5, Up({C(kClubs, kNine)})},
                  {6, Up({C(kDiamonds, kQueen)})}}),
         true},
    };
    for (const Case& c : cases) EXPECT_EQ(game->HasMoveLeft(c.table), c.moveLeft) << c.name;
}

}  // namespace
}  // namespace quillon::test
