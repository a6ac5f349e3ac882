// Chameleon, Fortune's Favor and Storehouse: the deal of each, what a column
// and a foundation take, the columns filled by the game, the stock and its
// redeals, scoring and undo, the deal that ends by itself, and the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "games/reserve_games.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

constexpr int kChameleon = 12, kFortunesFavor = 20, kStorehouse = 55;
constexpr int kTwo = 0, kThree = 1, kFour = 2, kFive = 3, kSix = 4, kSeven = 5, kEight = 6, kNine = 7, kQueen = 10;

using Game = ReserveGame;

class ReserveGameTest : public StoreGameFixture<ReserveGame> {
protected:
    void Deal(int id) { StartWith(id, {}, {}); }

    const Pile& At(int pile) const { return game->Cards().At(pile); }
    int Waste() const { return Game::kWastePile; }
    int Stock() const { return game->StockPile(); }
    int Column(int c) const { return game->ColumnPile(c); }
    int Foundation(int f) const { return game->FoundationPile(f); }
    Point NextOn(int pile) const { return game->Layout().NextCardPlace(game->Cards(), pile); }
    Point CardAt(int pile, int index) const { return game->Layout().CardPlace(game->Cards(), pile, index); }

    // The listed piles face up, every other card face down in the stock;
    // the foundations start with `startRank` when one is given.
    void ArrangeUp(const std::vector<std::pair<int, std::vector<Card>>>& piles, std::optional<int> startRank = {}) {
        std::vector<std::pair<int, std::vector<TableCard>>> up;
        for (const auto& [pile, cards] : piles) up.push_back({pile, Up(cards)});
        Table table = Arranged(up, Stock());
        if (startRank) table.Counters().startRank = *startRank;
        SetTable(table);
    }
    // One card from the Nine up, Hearts then Diamonds, on each column from
    // `first` on: columns the tests leave alone.
    std::vector<std::pair<int, std::vector<Card>>> FilledColumns(int first) const {
        std::vector<std::pair<int, std::vector<Card>>> piles;
        for (int c = first; c < game->Variant().columns; ++c) {
            const int i = c - first;
            piles.push_back({Column(c), {i < 6 ? C(kHearts, kNine + i) : C(kDiamonds, kNine + i - 6)}});
        }
        return piles;
    }
    bool Listed(int from, int to, int count = 1) const {
        std::vector<Move> moves;
        game->ListMoves(game->Cards(), moves);
        return std::any_of(moves.begin(), moves.end(), [&](const Move& m) {
            return m.kind == MoveKind::Move && m.from == from && m.to == to && m.count == count;
        });
    }
};

TEST_F(ReserveGameTest, EachGameDealsItsReserveColumnsAndFoundations) {
    struct Case {
        int id;
        int reserve;
        int columns;
        int startCards;      // cards dealt to the foundations
        int startRank;       // -1: whatever the pack gives
    };
    const Case cases[] = {
        {kChameleon, 12, 3, 1, -1},
        {kFortunesFavor, 0, 12, 4, kRankAce},
        {kStorehouse, 13, 4, 4, kTwo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Deal(c.id);
        ExpectEveryCardOnce();
        EXPECT_EQ(game->Score(), 0);
        EXPECT_EQ(game->Variant().columns, c.columns);
        EXPECT_EQ(game->ReservePile() < 0, c.reserve == 0);
        if (c.reserve > 0) {
            const Pile& reserve = At(game->ReservePile());
            EXPECT_EQ(reserve.Count(), c.reserve);
            EXPECT_TRUE(reserve.TopFaceUp());
        }
        for (int col = 0; col < c.columns; ++col) {
            EXPECT_EQ(At(Column(col)).Count(), 1);
            EXPECT_TRUE(At(Column(col)).TopFaceUp());
        }
        int laid = 0;
        const int startRank = game->Cards().Counters().startRank;
        for (int f = 0; f < Game::kFoundations; ++f) {
            const Pile& foundation = At(Foundation(f));
            laid += foundation.Count();
            if (!foundation.Empty()) {
                EXPECT_EQ(foundation.Top().rank, startRank);
            }
        }
        EXPECT_EQ(laid, c.startCards);
        if (c.startRank >= 0) {
            EXPECT_EQ(startRank, c.startRank);
        }
        EXPECT_TRUE(At(Waste()).Empty());
        EXPECT_EQ(At(Stock()).Count(), 52 - c.reserve - c.columns - c.startCards);
        EXPECT_FALSE(At(Stock()).TopFaceUp());
        EXPECT_FALSE(game->IsFinished());
    }
}

// A Five moves from the waste onto a column topped by the card in the
// table, and a run from column 1 onto column 2.
TEST_F(ReserveGameTest, WhatAColumnTakes) {
    struct Case {
        const char* name;
        int id;
        Card target;
        bool takesFive;  // the Five of Clubs
    };
    const Case cases[] = {
        {"Fortune's Favor: same suit, one higher", kFortunesFavor, C(kClubs, kSix), true},
        {"Fortune's Favor: other suit", kFortunesFavor, C(kSpades, kSix), false},
        {"Fortune's Favor: two higher", kFortunesFavor, C(kClubs, kSeven), false},
        {"Fortune's Favor: one lower", kFortunesFavor, C(kClubs, kFour), false},
        {"Storehouse: same suit", kStorehouse, C(kClubs, kSix), true},
        {"Storehouse: other suit", kStorehouse, C(kHearts, kSix), false},
        {"Chameleon: any suit", kChameleon, C(kHearts, kSix), true},
        {"Chameleon: two higher", kChameleon, C(kHearts, kSeven), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deal(c.id);
        auto piles = FilledColumns(1);
        piles.front().second = {c.target};
        piles.push_back({Column(0), {C(kDiamonds, kThree)}});
        piles.push_back({Waste(), {C(kClubs, kFive)}});
        ArrangeUp(piles);
        EXPECT_EQ(Listed(Waste(), Column(1)), c.takesFive);
        Drag(TopOf(Waste()), NextOn(Column(1)));
        EXPECT_EQ(At(Column(1)).Top() == C(kClubs, kFive), c.takesFive);
        EXPECT_EQ(game->Score(), c.takesFive ? 5 : 0);
    }
}

// Storehouse and Chameleon move a built run as a unit; Fortune's Favor
// moves one card at a time. A foundation takes the next card of its suit,
// from the rank it starts with and round past the King.
TEST_F(ReserveGameTest, RunsMoveWhereTheGameAllowsAndFoundationsGoRoundPastTheKing) {
    for (const int id : {kChameleon, kFortunesFavor, kStorehouse}) {
        SCOPED_TRACE(id);
        Deal(id);
        auto piles = FilledColumns(2);
        piles.push_back({Column(0), {C(kClubs, kSeven), C(kClubs, kSix)}});
        piles.push_back({Column(1), {C(kClubs, kEight)}});
        ArrangeUp(piles);
        const bool runs = id != kFortunesFavor;
        EXPECT_EQ(Listed(Column(0), Column(1), 2), runs);
        Drag(CardAt(Column(0), 0), NextOn(Column(1)));
        EXPECT_EQ(At(Column(1)).Count(), runs ? 3 : 1);
    }
    Deal(kStorehouse);
    auto piles = FilledColumns(1);
    std::vector<Card> clubs;
    for (int rank = kTwo; rank <= kRankKing; ++rank) clubs.push_back(C(kClubs, rank));
    piles.push_back({Foundation(0), clubs});
    piles.push_back({Column(0), {C(kClubs, kRankAce)}});
    ArrangeUp(piles);
    DoubleClick(TopOf(Column(0)));
    EXPECT_EQ(At(Foundation(0)).Top(), C(kClubs, kRankAce)) << "Storehouse builds from Two to Ace";
    EXPECT_EQ(game->Score(), 5);
}

// Fortune's Favor fills an emptied column from the waste, or from the stock
// when the waste is empty, as part of the move that emptied it.
TEST_F(ReserveGameTest, FortunesFavorFillsAColumnFromTheWasteElseTheStock) {
    Deal(kFortunesFavor);
    auto piles = FilledColumns(1);
    piles.push_back({Column(0), {C(kClubs, kTwo)}});
    piles.push_back({Foundation(0), {C(kClubs, kRankAce)}});
    piles.push_back({Waste(), {C(kDiamonds, kFive)}});
    ArrangeUp(piles);
    DoubleClick(TopOf(Column(0)));
    EXPECT_EQ(CardsOf(Column(0)), std::vector<Card>{C(kDiamonds, kFive)});
    EXPECT_TRUE(At(Waste()).Empty());
    EXPECT_EQ(game->Score(), 10) << "5 for the card home, 5 for the waste card into the column";
    EXPECT_FALSE(Listed(Waste(), Column(0)));

    game->Undo();
    EXPECT_EQ(CardsOf(Column(0)), std::vector<Card>{C(kClubs, kTwo)});
    EXPECT_EQ(CardsOf(Waste()), std::vector<Card>{C(kDiamonds, kFive)});
    EXPECT_EQ(game->Score(), -5);

    piles.pop_back();
    ArrangeUp(piles);
    const Card stockTop = At(Stock()).Top();
    DoubleClick(TopOf(Column(0)));
    EXPECT_EQ(CardsOf(Column(0)), std::vector<Card>{stockTop});
    EXPECT_TRUE(At(Column(0)).TopFaceUp());
    ExpectEveryCardOnce();
}

// Storehouse and Chameleon fill an emptied column from the reserve; once it
// is used up, the player fills it with any card or run.
TEST_F(ReserveGameTest, TheReserveFillsColumnsUntilItIsUsedUp) {
    for (const int id : {kChameleon, kStorehouse}) {
        SCOPED_TRACE(id);
        Deal(id);
        const int reserve = game->ReservePile();
        auto piles = FilledColumns(1);
        const int startRank = id == kStorehouse ? kTwo : kRankAce;
        const Card next{kClubs, (startRank + 1) % 13};
        piles.push_back({Foundation(0), {C(kClubs, startRank)}});
        piles.push_back({Column(0), {next}});
        piles.push_back({reserve, {C(kDiamonds, kFive)}});
        piles.push_back({Waste(), {C(kSpades, kEight)}});
        ArrangeUp(piles, startRank);
        EXPECT_FALSE(Listed(Waste(), Column(0))) << "a full column takes no Eight";
        DoubleClick(TopOf(Column(0)));
        EXPECT_EQ(CardsOf(Column(0)), std::vector<Card>{C(kDiamonds, kFive)});
        EXPECT_TRUE(At(reserve).Empty());
        EXPECT_EQ(game->Score(), 10);

        DoubleClick(TopOf(Column(0)));  // the Five goes nowhere: the column keeps it
        Drag(TopOf(Column(0)), NextOn(Foundation(2)));
        EXPECT_EQ(CardsOf(Column(0)), std::vector<Card>{C(kDiamonds, kFive)});
        game->Undo();
        EXPECT_EQ(CardsOf(reserve), std::vector<Card>{C(kDiamonds, kFive)});
        EXPECT_EQ(CardsOf(Column(0)), std::vector<Card>{next});
    }
    // With the reserve used up, an empty column takes the waste card.
    Deal(kStorehouse);
    auto piles = FilledColumns(1);
    piles.push_back({Waste(), {C(kSpades, kEight)}});
    ArrangeUp(piles);
    Drag(TopOf(Waste()), NextOn(Column(0)));
    EXPECT_EQ(CardsOf(Column(0)), std::vector<Card>{C(kSpades, kEight)});
}

// Storehouse turns the waste back twice, each time for 5 points; the other
// games never.
TEST_F(ReserveGameTest, TheStockAndItsRedeals) {
    for (const int id : {kChameleon, kFortunesFavor, kStorehouse}) {
        SCOPED_TRACE(id);
        services.autoGameOver = false;
        Deal(id);
        const int cards = At(Stock()).Count();
        ClickStock();
        EXPECT_EQ(At(Waste()).Count(), 1);
        EXPECT_TRUE(At(Waste()).TopFaceUp());
        EXPECT_EQ(services.sounds.back(), "flip.wav");
        for (int i = 1; i < cards; ++i) ClickStock();
        ASSERT_TRUE(At(Stock()).Empty());
        const int redeals = id == kStorehouse ? 2 : 0;
        for (int pass = 0; pass < redeals; ++pass) {
            ClickStock();
            EXPECT_EQ(At(Stock()).Count(), cards);
            EXPECT_EQ(game->Score(), -5 * (pass + 1));
            for (int i = 0; i < cards; ++i) ClickStock();
        }
        ClickStock();
        EXPECT_TRUE(At(Stock()).Empty()) << "no more redeals";
        EXPECT_EQ(At(Waste()).Count(), cards);
    }
}

// Shifting a card between two columns could go on for ever; with nothing
// else left the deal ends. Putting the last card home wins it.
TEST_F(ReserveGameTest, ADealWithOnlyShiftsLeftEndsAndTheLastCardHomeWins) {
    services.autoGameOver = true;
    Deal(kChameleon);
    // The columns end on a Six (on a Seven), a Seven and a Jack; the waste
    // card, a Four, fits nowhere, and the stock is used up. The Six may
    // shift onto the other Seven and back, and nothing else.
    const std::vector<std::pair<int, std::vector<TableCard>>> piles = {
        {Column(0), Up({C(kHearts, kNine), C(kClubs, kSeven), C(kSpades, kSix)})},
        {Column(1), Up({C(kHearts, kRankTen), C(kDiamonds, kSeven)})},
        {Column(2), Up({C(kDiamonds, kRankJack)})},
        {Waste(), Up({C(kSpades, kFour)})},
    };
    Table blocked = Arranged(piles, Waste());
    blocked.Counters().startRank = kRankAce;
    SetTable(blocked);
    EXPECT_TRUE(Listed(Column(0), Column(1)));
    EXPECT_FALSE(game->HasMoveLeft(game->Cards()));
    game->CheckGameOver();
    EXPECT_TRUE(game->IsFinished());
    EXPECT_FALSE(game->IsWon());

    Deal(kFortunesFavor);
    std::vector<std::pair<int, std::vector<Card>>> home;
    for (int suit = 0; suit < 4; ++suit) {
        std::vector<Card> cards{C(suit, kRankAce)};
        for (int rank = kTwo; rank <= (suit == kHearts ? kRankJack : kRankKing); ++rank) cards.push_back(C(suit, rank));
        home.push_back({Foundation(suit), cards});
    }
    home.push_back({Column(0), {C(kHearts, kRankKing), C(kHearts, kQueen)}});
    ArrangeUp(home);
    DoubleClick(TopOf(Column(0)));
    EXPECT_FALSE(game->IsFinished());
    DoubleClick(TopOf(Column(0)));
    EXPECT_TRUE(game->IsWon());
}

}  // namespace
}  // namespace quillon::test
