// Fortress and Chessboard: the deal and where its rows lie, what a row and a
// foundation take (and Chessboard's base, set by the first card home),
// scoring, sounds and undo, the blocked end and the win.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/fortress.h"
#include "games/rules.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

// Game ids passed to StartWith.
constexpr int kChessboard = 13, kFortress = 19;
// Rank indices count up from the Two at 0; King and Ace come from kRankKing and kRankAce.
constexpr int kTwo = 0, kThree = 1, kFive = 3, kSix = 4, kSeven = 5, kEight = 6, kNine = 7, kTen = 8,
              kJack = 9;
// The status bar's area, which no row may reach.
constexpr Rect kStatusBar{20, 550, 780, 580};

using Game = FortressGame;

// Starts a deal, lays chosen face-up piles over it, and drives the game by mouse events or asks it
// directly through Fits and ListMoves.
class FortressTest : public StoreGameFixture<FortressGame> {
protected:
    // Both games start with no rule options.
    void Start(int id) { StartWith(id, {}, {}); }

    const Pile& At(int pile) const { return game->Cards().At(pile); }
    Point RowTop(int r) const { return TopOf(Game::RowPile(r)); }
    Point NextOn(int pile) const { return game->Layout().NextCardPlace(game->Cards(), pile); }

    // The cards of `suit` from `base` round the corner up to `top`.
    static std::vector<Card> SuitRun(int suit, int base, int top) {
        // Starts with the base card and adds NextRank's card until top is reached, so a base equal
        // to top gives one card. ninesHome, for example, is the Nine and Ten of Clubs.
        std::vector<Card> run{C(suit, base)};
        for (int rank = base; rank != top;) run.push_back(C(suit, rank = NextRank(rank)));
        return run;
    }
    // The listed piles face up; every other card lies under the cards listed
    // for row 0.
    void ArrangeUp(const std::vector<std::pair<int, std::vector<Card>>>& piles) {
        std::vector<std::pair<int, std::vector<TableCard>>> up;
        // Every listed card is laid face up.
        for (const auto& [pile, cards] : piles) up.push_back({pile, Up(cards)});
        Arrange(up, Game::RowPile(0));
    }
    // Presses on the card at `at` and moves it away: the card is in hand.
    void Hold(Point at) {
        game->OnMouseDown(at.x + 5, at.y + 5);
        // Moving 65 pixels to the right without a release lifts the card into the hand.
        game->OnMouseMove(at.x + 70, at.y + 5);
    }
    // Moves the held card over the point and drops it there.
    void LetGoOver(Point at) {
        game->OnMouseMove(at.x + 5, at.y + 5);
        game->OnMouseUp(at.x + 5, at.y + 5);
    }
    // True when the game's move list holds any move from pile from to pile to.
    bool Listed(int from, int to) const {
        std::vector<Move> moves;
        game->ListMoves(game->Cards(), moves);
        return std::any_of(moves.begin(), moves.end(), [&](const Move& m) { return m.from == from && m.to == to; });
    }
};

TEST_F(FortressTest, BothGamesDealTenOpenRows) {
    for (const int id : {kFortress, kChessboard}) {
        SCOPED_TRACE(id);
        Start(id);
        ExpectEveryCardOnce();
        EXPECT_EQ(game->Score(), 0);
        for (int r = 0; r < Game::kRows; ++r) {
            const Pile& row = At(Game::RowPile(r));
            // The first row of each side gets six cards, the rest five.
            EXPECT_EQ(row.Count(), r % Game::kRowsPerSide == 0 ? 6 : 5) << r;
            EXPECT_TRUE(std::all_of(row.cards.begin(), row.cards.end(), [](const TableCard& tc) { return tc.faceUp; }));
        }
        for (int f = 0; f < Game::kFoundations; ++f) EXPECT_TRUE(At(Game::FoundationPile(f)).Empty()) << f;
        // Fortress's foundations start at the Ace; Chessboard has no base until a card goes home.
        EXPECT_EQ(game->BaseRank(game->Cards()), id == kFortress ? kRankAce : Game::kNoBase);
        EXPECT_FALSE(game->IsFinished());
    }
}

// The longest rows a deal can build (the deal's five or six cards and a
// whole suit) stay on the table, clear of the status bar, the foundations
// and the other rows.
TEST_F(FortressTest, LongRowsStayClearOfEachOtherTheFoundationsAndTheStatusBar) {
    Start(kFortress);
    std::vector<std::pair<int, std::vector<Card>>> piles;
    for (const int r : {4, 9}) {
        std::vector<Card> row;
        // Row 4 takes all the Clubs and six Diamonds, row 9 all the Hearts and six Spades, 19
        // cards each; ArrangeUp lays the rest under row 0.
        for (int rank = 0; rank < kRanksPerSuit; ++rank) row.push_back(C(r == 4 ? kClubs : kHearts, rank));
        for (int k = 0; k < 6; ++k) row.push_back(C(r == 4 ? kDiamonds : kSpades, k + (r == 4 ? 0 : 6)));
        piles.push_back({Game::RowPile(r), row});
    }
    ArrangeUp(piles);
    std::vector<Rect> rows;
    for (int r = 0; r < Game::kRows; ++r) {
        // Starting from the row's own place gives a row with no cards an extent. Each card's
        // rectangle then widens it.
        Rect extent = CardRect(Game::RowPlace(r));
        for (int i = 0; i < At(Game::RowPile(r)).Count(); ++i) {
            extent = Unite(extent, CardRect(game->Layout().CardPlace(game->Cards(), Game::RowPile(r), i)));
        }
        rows.push_back(extent);
    }
    EXPECT_EQ(At(Game::RowPile(9)).Count(), 19);
    for (int r = 0; r < Game::kRows; ++r) {
        SCOPED_TRACE(r);
        const Rect row = rows[static_cast<std::size_t>(r)];
        // Only the right edge is checked against the table.
        EXPECT_LE(row.right, kTableWidth);
        EXPECT_FALSE(Overlaps(row, kStatusBar));
        for (int f = 0; f < Game::kFoundations; ++f) EXPECT_FALSE(Overlaps(row, CardRect(Game::FoundationPlace(f))));
        // Each pair of rows is compared once.
        for (int other = r + 1; other < Game::kRows; ++other) EXPECT_FALSE(Overlaps(row, rows[static_cast<std::size_t>(other)]));
    }
}

TEST_F(FortressTest, WhatARowAndAFoundationTake) {
    // Row 1 is the target row and row 2 stays empty; row 3 holds the one card that moves.
    // Foundation 0 is the started foundation and foundation 2 the empty one.
    constexpr int kRow = Game::RowPile(1), kEmptyRow = Game::RowPile(2), kMover = Game::RowPile(3),
                  kStarted = Game::FoundationPile(0), kEmptyFoundation = Game::FoundationPile(2);
    struct Case {
        const char* name;
        int id;
        Card card;
        int to;
        std::vector<Card> row;            // what row 1 holds
        std::vector<Card> firstHome;      // what foundation 0 holds
        bool fits;
    };
    // Clubs home from the Ace to the Two, so the Three of Clubs is the next card home.
    const std::vector<Card> clubsHome = SuitRun(kClubs, kRankAce, kTwo);
    // This Nine and Ten of Clubs on foundation 0 set Chessboard's base to Nine.
    const std::vector<Card> ninesHome = SuitRun(kClubs, kNine, kTen);
    // In the cases, a row takes a card of its suit one rank above or below its last card, wrapping
    // round. A base-rank card goes on no row card, but a row ending in one takes either neighbour;
    // before Chessboard's base is set, the Nine builds like any other card.
    const Case cases[] = {
        {"a Six on the Seven of its suit", kFortress, C(kClubs, kSix), kRow, {C(kClubs, kSeven)}, clubsHome, true},
        {"a Six on the Five of its suit", kFortress, C(kClubs, kSix), kRow, {C(kClubs, kFive)}, clubsHome, true},
        {"a Six on a Seven of another suit", kFortress, C(kClubs, kSix), kRow, {C(kSpades, kSeven)}, clubsHome, false},
        {"a Six on the Eight of its suit", kFortress, C(kClubs, kSix), kRow, {C(kClubs, kEight)}, clubsHome, false},
        {"a King on the Ace of its suit", kFortress, C(kHearts, kRankKing), kRow, {C(kHearts, kRankAce)}, clubsHome, true},
        {"a Two on the Ace of its suit", kFortress, C(kHearts, kTwo), kRow, {C(kHearts, kRankAce)}, clubsHome, true},
        {"an Ace on the King of its suit", kFortress, C(kHearts, kRankAce), kRow, {C(kHearts, kRankKing)}, clubsHome, false},
        {"an Ace on the Two of its suit", kFortress, C(kHearts, kRankAce), kRow, {C(kHearts, kTwo)}, clubsHome, false},
        {"an Ace in an empty row", kFortress, C(kHearts, kRankAce), kEmptyRow, {}, clubsHome, true},
        {"a King in an empty row", kFortress, C(kHearts, kRankKing), kEmptyRow, {}, clubsHome, true},
        {"the next card of the suit home", kFortress, C(kClubs, kThree), kStarted, {}, clubsHome, true},
        {"a card of another suit home", kFortress, C(kHearts, kThree), kStarted, {}, clubsHome, false},
        {"an Ace on an empty foundation", kFortress, C(kHearts, kRankAce), kEmptyFoundation, {}, clubsHome, true},
        {"a Nine on an empty foundation", kFortress, C(kHearts, kNine), kEmptyFoundation, {}, clubsHome, false},
        {"Chessboard: any card starts the first foundation", kChessboard, C(kHearts, kFive), kEmptyFoundation, {}, {},
         true},
        {"Chessboard: the base rank starts another", kChessboard, C(kHearts, kNine), kEmptyFoundation, {}, ninesHome,
         true},
        {"Chessboard: another rank does not", kChessboard, C(kHearts, kFive), kEmptyFoundation, {}, ninesHome, false},
        {"Chessboard: an Ace follows a King home", kChessboard, C(kClubs, kRankAce), kStarted, {},
         SuitRun(kClubs, kNine, kRankKing), true},
        {"Chessboard: a base card goes on no card", kChessboard, C(kHearts, kNine), kRow, {C(kHearts, kTen)},
         ninesHome, false},
        {"Chessboard: an Ace on the Two of its suit", kChessboard, C(kHearts, kRankAce), kRow, {C(kHearts, kTwo)},
         ninesHome, true},
        {"Chessboard: before the base any card builds", kChessboard, C(kHearts, kNine), kRow, {C(kHearts, kTen)}, {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.id);
        ArrangeUp({{kStarted, c.firstHome}, {kRow, c.row}, {kMover, {c.card}}, {Game::RowPile(4), {C(kSpades, kJack)}},
                   {Game::RowPile(0), {C(kDiamonds, kJack)}}});
        // Fits and the move list must agree in every case.
        EXPECT_EQ(game->Fits(game->Cards(), c.card, c.to), c.fits);
        EXPECT_EQ(Listed(kMover, c.to), c.fits);
    }
}

TEST_F(FortressTest, OnlyTheLastCardOfARowMovesAndOnlyHomeScores) {
    Start(kFortress);
    ArrangeUp({{Game::RowPile(1), {C(kClubs, kEight), C(kHearts, kSeven)}},
               {Game::RowPile(2), {C(kHearts, kEight)}},
               {Game::RowPile(3), {C(kSpades, kEight), C(kClubs, kTwo)}},
               {Game::FoundationPile(0), {C(kClubs, kRankAce)}}});
    // The covered Eight stays put.
    Drag(game->Layout().CardPlace(game->Cards(), Game::RowPile(1), 0), NextOn(Game::RowPile(5)));
    EXPECT_EQ(At(Game::RowPile(1)).Count(), 2);

    // Sounds are cleared so back() shows the next move's sound.
    services.sounds.clear();
    // The Seven of Hearts goes on the Eight of Hearts, row to row, for no points.
    Drag(RowTop(1), NextOn(Game::RowPile(2)));
    EXPECT_EQ(CardsOf(Game::RowPile(2)), (std::vector<Card>{C(kHearts, kEight), C(kHearts, kSeven)}));
    EXPECT_EQ(game->Score(), 0);
    EXPECT_EQ(services.sounds.back(), "tableau.wav");

    // The Two of Clubs goes home on the Ace by double-click.
    DoubleClick(RowTop(3));
    EXPECT_EQ(CardsOf(Game::FoundationPile(0)), (std::vector<Card>{C(kClubs, kRankAce), C(kClubs, kTwo)}));
    EXPECT_EQ(game->Score(), 10);
    EXPECT_EQ(services.sounds.back(), "foundation.wav");

    // Each undo takes back one move and its points, and costs five more.
    game->Undo();
    EXPECT_EQ(CardsOf(Game::RowPile(3)), (std::vector<Card>{C(kSpades, kEight), C(kClubs, kTwo)}));
    // Taking back the 10 and the undo's 5 from 10 leaves -5.
    EXPECT_EQ(game->Score(), -5);
    game->Undo();
    EXPECT_EQ(CardsOf(Game::RowPile(1)), (std::vector<Card>{C(kClubs, kEight), C(kHearts, kSeven)}));
    EXPECT_EQ(game->Score(), -5);
    EXPECT_EQ(services.sounds.back(), "undo.wav");
}

// The first card home sets Chessboard's base, which the status bar names;
// undoing that move frees the choice again.
TEST_F(FortressTest, ChessboardsFirstCardHomeSetsTheBase) {
    constexpr const char* kNoBaseYet = "Base card: the first card sent to a foundation";
    Start(kFortress);
    EXPECT_EQ(game->StatusLeft(), "");
    Start(kChessboard);
    // Chessboard names no base until a card goes home.
    EXPECT_EQ(game->StatusLeft(), kNoBaseYet);
    ArrangeUp({{Game::RowPile(1), {C(kHearts, kNine)}}, {Game::RowPile(2), {C(kClubs, kNine)}},
               {Game::RowPile(3), {C(kClubs, kFive)}}});
    // The Nine of Hearts starts foundation 1, sets the base to Nine and scores 10.
    Drag(RowTop(1), Game::FoundationPlace(1));
    EXPECT_EQ(CardsOf(Game::FoundationPile(1)), std::vector<Card>{C(kHearts, kNine)});
    EXPECT_EQ(game->BaseRank(game->Cards()), kNine);
    EXPECT_EQ(game->StatusLeft(), "Base card: Nine");
    EXPECT_EQ(game->Score(), 10);
    // A Five can no longer start a foundation.
    EXPECT_FALSE(game->Fits(game->Cards(), C(kClubs, kFive), Game::FoundationPile(0)));

    // The Nine of Clubs goes to foundation 0 by double-click.
    DoubleClick(RowTop(2));
    EXPECT_EQ(CardsOf(Game::FoundationPile(0)), std::vector<Card>{C(kClubs, kNine)});

    // Both moves home are undone, so no foundation is started.
    game->Undo();
    game->Undo();
    EXPECT_EQ(game->BaseRank(game->Cards()), Game::kNoBase);
    EXPECT_EQ(game->StatusLeft(), kNoBaseYet);
    EXPECT_TRUE(game->Fits(game->Cards(), C(kClubs, kFive), Game::FoundationPile(0)));
}

TEST_F(FortressTest, ABlockedDealEndsWithAutomaticGameOverOnly) {
    // Every row ends on a card that fits no other row's last card, and no
    // Ace lies free.
    const std::vector<Card> tops = {C(kClubs, kThree),  C(kDiamonds, kThree), C(kSpades, kThree), C(kHearts, kThree),
                                    C(kClubs, kSeven),  C(kDiamonds, kSeven), C(kSpades, kSeven), C(kHearts, kSeven),
                                    C(kClubs, kJack),   C(kDiamonds, kJack)};
    std::vector<std::pair<int, std::vector<Card>>> rows;
    for (int r = 0; r < Game::kRows; ++r) rows.push_back({Game::RowPile(r), {tops[static_cast<std::size_t>(r)]}});
    // The same blocked table is laid with automatic game over on and then off.
    for (const bool automatic : {true, false}) {
        SCOPED_TRACE(automatic);
        Start(kFortress);
        services.autoGameOver = automatic;
        ArrangeUp(rows);
        EXPECT_FALSE(game->HasMoveLeft(game->Cards()));
        // The deal ends by itself only with automatic game over on.
        EXPECT_EQ(game->IsFinished(), automatic);
        EXPECT_FALSE(game->IsWon());
    }
    // An empty row is a move left.
    rows.pop_back();
    Start(kFortress);
    ArrangeUp(rows);
    EXPECT_FALSE(game->IsFinished());
}

// Chessboard is won when every foundation has gone round to the rank below
// its base; the last card held in hand keeps the deal open until it lands.
TEST_F(FortressTest, ChessboardIsWonWhenEveryFoundationEndsBelowItsBase) {
    Start(kChessboard);
    std::vector<std::pair<int, std::vector<Card>>> piles;
    // Suits 0 to 2 run from the Nine round to the Eight. Hearts stop at the Seven, and the Eight
    // of Hearts lies alone in row 0.
    for (int suit = 0; suit < 3; ++suit) piles.push_back({Game::FoundationPile(suit), SuitRun(suit, kNine, kEight)});
    piles.push_back({Game::FoundationPile(3), SuitRun(kHearts, kNine, kSeven)});
    piles.push_back({Game::RowPile(0), {C(kHearts, kEight)}});
    ArrangeUp(piles);
    EXPECT_FALSE(game->IsFinished());

    Hold(RowTop(0));
    EXPECT_FALSE(game->IsFinished()) << "nothing lies in the rows, but the Eight is in hand";
    // Dropping the Eight on the Hearts foundation completes it and wins.
    LetGoOver(Game::FoundationPlace(3));
    EXPECT_TRUE(game->IsFinished());
    EXPECT_TRUE(game->IsWon());
}

}  // namespace
}  // namespace quillon::test
