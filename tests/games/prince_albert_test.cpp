// Prince Albert: the deal, what a column, a reserve place and a foundation
// take, the reserve taking cards back, scoring, sounds and undo, the deal
// that ends by itself, and the win.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/prince_albert.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

constexpr int kPrinceAlbert = 41;
constexpr int kTwo = 0, kThree = 1, kFive = 3, kSix = 4, kSeven = 5, kEight = 6, kNine = 7;

using Game = PrinceAlbertGame;

class PrinceAlbertTest : public StoreGameFixture<PrinceAlbertGame> {
protected:
    void SetUp() override { StartWith(kPrinceAlbert, {}, {}); }

    const Pile& At(int pile) const { return game->Cards().At(pile); }
    Point NextOn(int pile) const { return game->Layout().NextCardPlace(game->Cards(), pile); }

    // The listed piles face up; every other card lies in column 0.
    void ArrangeUp(const std::vector<std::pair<int, std::vector<Card>>>& piles) {
        std::vector<std::pair<int, std::vector<TableCard>>> up;
        for (const auto& [pile, cards] : piles) up.push_back({pile, Up(cards)});
        Arrange(up, Game::ColumnPile(0));
    }
    static std::vector<Card> SuitFromAce(int suit, int top) {
        std::vector<Card> run{C(suit, kRankAce)};
        for (int rank = kTwo; rank <= top; ++rank) run.push_back(C(suit, rank));
        return run;
    }
};

TEST_F(PrinceAlbertTest, DealsNineColumnsOfFiveAndSevenReserveCards) {
    ExpectEveryCardOnce();
    EXPECT_EQ(game->Score(), 0);
    for (int c = 0; c < Game::kColumns; ++c) {
        const Pile& column = At(Game::ColumnPile(c));
        EXPECT_EQ(column.Count(), 5) << c;
        EXPECT_TRUE(std::all_of(column.cards.begin(), column.cards.end(), [](const TableCard& tc) { return tc.faceUp; }));
    }
    for (int r = 0; r < Game::kReserves; ++r) {
        EXPECT_EQ(At(Game::ReservePile(r)).Count(), 1) << r;
        EXPECT_TRUE(At(Game::ReservePile(r)).TopFaceUp()) << r;
    }
    for (int f = 0; f < Game::kFoundations; ++f) EXPECT_TRUE(At(Game::FoundationPile(f)).Empty()) << f;
    EXPECT_TRUE(At(Game::kStockPile).Empty());
}

TEST_F(PrinceAlbertTest, WhatAColumnAReservePlaceAndAFoundationTake) {
    constexpr int kColumn = Game::ColumnPile(1), kEmptyColumn = Game::ColumnPile(2), kFullReserve = Game::ReservePile(0),
                  kEmptyReserve = Game::ReservePile(1), kStarted = Game::FoundationPile(0),
                  kEmptyFoundation = Game::FoundationPile(2);
    struct Case {
        const char* name;
        Card card;
        int to;
        std::vector<Card> column;  // what column 1 holds
        bool fits;
    };
    const Case cases[] = {
        {"a red Five on a black Six", C(kHearts, kFive), kColumn, {C(kClubs, kSix)}, true},
        {"a red Five on a red Six", C(kHearts, kFive), kColumn, {C(kDiamonds, kSix)}, false},
        {"a red Five on a black Seven", C(kHearts, kFive), kColumn, {C(kSpades, kSeven)}, false},
        {"an Ace on a Two of the other colour", C(kHearts, kRankAce), kColumn, {C(kSpades, kTwo)}, false},
        {"a King on an Ace of the other colour", C(kHearts, kRankKing), kColumn, {C(kSpades, kRankAce)}, false},
        {"a King in an empty column", C(kHearts, kRankKing), kEmptyColumn, {}, true},
        {"any card in an empty reserve place", C(kHearts, kNine), kEmptyReserve, {}, true},
        {"a card on a reserve card", C(kHearts, kFive), kFullReserve, {}, false},
        {"the next card of the suit home", C(kClubs, kThree), kStarted, {}, true},
        {"a card of another suit home", C(kSpades, kThree), kStarted, {}, false},
        {"an Ace on an empty foundation", C(kHearts, kRankAce), kEmptyFoundation, {}, true},
        {"a Two on an empty foundation", C(kHearts, kTwo), kEmptyFoundation, {}, false},
    };
    for (const int from : {Game::ColumnPile(3), Game::ReservePile(2)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (from == Game::ReservePile(2) ? " from the reserve" : ""));
            ArrangeUp({{kStarted, SuitFromAce(kClubs, kTwo)}, {kColumn, c.column}, {from, {c.card}},
                       {kFullReserve, {C(kDiamonds, kSeven)}}});
            EXPECT_EQ(Game::Fits(game->Cards(), c.card, c.to), c.fits);
            std::vector<Move> moves;
            game->ListMoves(game->Cards(), moves);
            EXPECT_EQ(std::any_of(moves.begin(), moves.end(), [&](const Move& m) { return m.from == from && m.to == c.to; }),
                      c.fits);
        }
    }
}

TEST_F(PrinceAlbertTest, AnEmptiedReservePlaceTakesACardBackAndOnlyHomeScores) {
    ArrangeUp({{Game::ColumnPile(1), {C(kClubs, kSix), C(kHearts, kNine)}},
               {Game::ReservePile(0), {C(kHearts, kFive)}},
               {Game::ReservePile(1), {C(kClubs, kTwo)}},
               {Game::FoundationPile(0), {C(kClubs, kRankAce)}}});
    services.sounds.clear();
    // The Nine goes to the emptied reserve place 2, the Five onto the Six.
    Drag(TopOf(Game::ColumnPile(1)), Game::ReservePlace(2));
    Drag(Game::ReservePlace(0), NextOn(Game::ColumnPile(1)));
    EXPECT_EQ(CardsOf(Game::ReservePile(2)), std::vector<Card>{C(kHearts, kNine)});
    EXPECT_EQ(CardsOf(Game::ColumnPile(1)), (std::vector<Card>{C(kClubs, kSix), C(kHearts, kFive)}));
    EXPECT_EQ(game->Score(), 0);
    EXPECT_EQ(services.sounds.back(), "tableau.wav");
    // Nothing goes onto a reserve card.
    Drag(TopOf(Game::ColumnPile(1)), Game::ReservePlace(2));
    EXPECT_EQ(At(Game::ReservePile(2)).Count(), 1);

    DoubleClick(Game::ReservePlace(1));
    EXPECT_EQ(At(Game::FoundationPile(0)).Top(), C(kClubs, kTwo));
    EXPECT_EQ(game->Score(), 10);
    EXPECT_EQ(services.sounds.back(), "foundation.wav");

    game->Undo();
    EXPECT_EQ(CardsOf(Game::ReservePile(1)), std::vector<Card>{C(kClubs, kTwo)});
    EXPECT_EQ(game->Score(), -5);
    game->Undo();
    EXPECT_EQ(CardsOf(Game::ReservePile(0)), std::vector<Card>{C(kHearts, kFive)});
    EXPECT_EQ(services.sounds.back(), "undo.wav");
}

// A run built down in alternating colours moves as a unit when the empty
// places could carry it card by card: one more than the empty reserve
// places, doubled for each empty column it does not go to.
TEST_F(PrinceAlbertTest, ARunMovesWhenTheEmptyPlacesCouldCarryIt) {
    const std::vector<Card> run = {C(kHearts, kSeven), C(kClubs, kSix), C(kHearts, kFive)};
    struct Case {
        const char* name;
        int emptyReserves;
        bool emptyColumn;  // column 5 empty as well
        int to;
        bool moves;
    };
    const Case cases[] = {
        {"two empty reserve places carry three cards", 2, false, Game::ColumnPile(1), true},
        {"one empty reserve place carries two", 1, false, Game::ColumnPile(1), false},
        {"one empty reserve place and an empty column carry four", 1, true, Game::ColumnPile(1), true},
        {"into the empty column, the column itself does not count", 1, true, Game::ColumnPile(5), false},
        {"into an empty column with two empty reserve places", 2, true, Game::ColumnPile(5), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Column 3 holds a King under the run, column 1 the Eight it goes
        // on; every other column and reserve place one card from column 0,
        // but for the empty ones of the case.
        Table table = Arranged({{Game::ColumnPile(1), Up({C(kSpades, kEight)})},
                                {Game::ColumnPile(3), Up({C(kDiamonds, kRankKing), run[0], run[1], run[2]})}},
                               Game::ColumnPile(0));
        for (int pile = Game::ColumnPile(2); pile < Game::kStockPile; ++pile) {
            const bool leftEmpty = (pile == Game::ColumnPile(5) && c.emptyColumn) ||
                                   pile >= Game::ReservePile(Game::kReserves - c.emptyReserves);
            if (pile == Game::ColumnPile(3) || leftEmpty) continue;
            std::vector<TableCard> lifted = table.Lift(Game::ColumnPile(0), 1);
            table.PutBack(pile, lifted);
        }
        SetTable(table);
        ASSERT_EQ(At(Game::ColumnPile(3)).Count(), 4);
        Drag(game->Layout().CardPlace(game->Cards(), Game::ColumnPile(3), 1), NextOn(c.to));
        EXPECT_EQ(At(Game::ColumnPile(3)).Count(), c.moves ? 1 : 4);
    }
}

// With every place taken and no card able to move, the deal ends by
// itself; putting the last card home wins the next one.
TEST_F(PrinceAlbertTest, ABlockedDealEndsByItselfAndTheLastKingHomeWins) {
    services.autoGameOver = true;
    // Ace to Four of each suit home; every pile topped by a black card from
    // Six to King (black goes on no black), the Fives and the red cards
    // under the top of column 0.
    std::vector<std::pair<int, std::vector<Card>>> piles;
    for (int suit = 0; suit < 4; ++suit) piles.push_back({Game::FoundationPile(suit), SuitFromAce(suit, kTwo + 2)});
    std::vector<Card> blackTops;
    for (const int suit : {kClubs, kSpades}) {
        for (int rank = kSix; rank <= kRankKing; ++rank) blackTops.push_back(C(suit, rank));
    }
    for (int pile = Game::ColumnPile(0); pile < Game::kStockPile; ++pile) {
        piles.push_back({pile, {blackTops[static_cast<std::size_t>(pile - Game::ColumnPile(0))]}});
    }
    ArrangeUp(piles);
    std::vector<Move> moves;
    game->ListMoves(game->Cards(), moves);
    EXPECT_TRUE(moves.empty());
    EXPECT_FALSE(game->HasMoveLeft(game->Cards()));
    game->CheckGameOver();
    EXPECT_TRUE(game->IsFinished());
    EXPECT_FALSE(game->IsWon());

    StartWith(kPrinceAlbert, {}, {});
    ArrangeUp({{Game::FoundationPile(0), SuitFromAce(kClubs, kRankKing)},
               {Game::FoundationPile(1), SuitFromAce(kDiamonds, kRankKing)},
               {Game::FoundationPile(2), SuitFromAce(kSpades, kRankKing)},
               {Game::FoundationPile(3), SuitFromAce(kHearts, kRankKing - 1)},
               {Game::ReservePile(6), {C(kHearts, kRankKing)}}});
    EXPECT_FALSE(game->IsFinished());
    DoubleClick(Game::ReservePlace(6));
    EXPECT_TRUE(game->IsWon());
}

}  // namespace
}  // namespace quillon::test
