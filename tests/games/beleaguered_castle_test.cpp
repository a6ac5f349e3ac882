// Beleaguered Castle, Citadel and Streets and Alleys: the three deals, what a
// row and a foundation take, scoring, sounds and undo, and the end of a deal.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/beleaguered_castle.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

// Game ids handed to StartWith, so one fixture covers all three deals.
constexpr int kCastle = 6, kCitadel = 14, kStreets = 56;
// Ranks count from the Two at 0, so the Six is 4, the Seven 5 and the Eight 6.
constexpr int kTwo = 0, kSix = 4, kSeven = 5, kEight = 6;

using Game = BeleagueredCastleGame;

class BeleagueredCastleTest : public StoreGameFixture<BeleagueredCastleGame> {
protected:
    void Start(int id) { StartWith(id, {}, {}); }

    const Pile& At(int pile) const { return game->Cards().At(pile); }
    Point RowTop(int r) const { return TopOf(Game::RowPile(r)); }
    // Where a card dropped on row r would land. It serves as the drag target even when the row is
    // empty.
    Point NextOnRow(int r) const { return game->Layout().NextCardPlace(game->Cards(), Game::RowPile(r)); }

    // Builds the Ace, then the Two and upward to `top`. SuitFromAce(kHearts, kTwo) gives the Ace
    // and Two of Hearts, and a `top` of kTwo - 1 gives the Ace alone.
    static std::vector<Card> SuitFromAce(int suit, int top) {
        std::vector<Card> run{C(suit, kRankAce)};
        for (int rank = kTwo; rank <= top; ++rank) run.push_back(C(suit, rank));
        return run;
    }
    // The listed rows and foundations; every other card lies in row 7.
    void ArrangeRows(const std::vector<std::pair<int, std::vector<Card>>>& piles) {
        std::vector<std::pair<int, std::vector<TableCard>>> up;
        for (const auto& [pile, cards] : piles) up.push_back({pile, Up(cards)});
        Arrange(up, Game::RowPile(7));
    }
};

TEST_F(BeleagueredCastleTest, EachGameDealsItsOwnRows) {
    struct Case {
        int id;
        std::vector<int> rowCounts;
        std::vector<Card> foundations;  // bottom cards, none when empty
    };
    // Beleaguered Castle puts the four Aces home and deals the other 48 six to a row. Streets and
    // Alleys keeps the Aces in the pack, so 52 cards make four rows of six and four of seven.
    const Case cases[] = {
        {kCastle, {6, 6, 6, 6, 6, 6, 6, 6},
         {C(kHearts, kRankAce), C(kDiamonds, kRankAce), C(kSpades, kRankAce), C(kClubs, kRankAce)}},
        {kStreets, {6, 6, 6, 6, 7, 7, 7, 7}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Start(c.id);
        ExpectEveryCardOnce();
        EXPECT_EQ(game->Score(), 0);
        for (int r = 0; r < Game::kRows; ++r) {
            EXPECT_EQ(At(Game::RowPile(r)).Count(), c.rowCounts[static_cast<std::size_t>(r)]) << r;
            EXPECT_TRUE(std::all_of(At(Game::RowPile(r)).cards.begin(), At(Game::RowPile(r)).cards.end(),
                                    [](const TableCard& tc) { return tc.faceUp; }));
        }
        for (int f = 0; f < Game::kFoundations; ++f) {
            const std::vector<Card> expected =
                c.foundations.empty() ? std::vector<Card>{} : std::vector<Card>{c.foundations[static_cast<std::size_t>(f)]};
            EXPECT_EQ(CardsOf(Game::FoundationPile(f)), expected) << f;
        }
        EXPECT_FALSE(game->IsFinished());
    }
}

// Citadel deals in rounds from the first row; a card that fits a foundation
// goes there and uses up its row's turn, so a row may end shorter than a
// later one. Over many deals: every foundation is a suit run from its Ace,
// the cards sent home beyond the Aces score 10 each, and a row never holds
// more cards than it had turns.
TEST_F(BeleagueredCastleTest, CitadelSendsFittingCardsHomeWhileDealing) {
    // Each flag must come up in at least one of the 20 deals, since a single deal may show
    // neither.
    bool sentBeyondAce = false, unevenRows = false;
    Start(kCitadel);
    for (int deal = 0; deal < 20; ++deal) {
        game->NewGame(0);
        ExpectEveryCardOnce();
        int home = 0, aces = 0;
        for (int f = 0; f < Game::kFoundations; ++f) {
            const std::vector<Card> cards = CardsOf(Game::FoundationPile(f));
            home += static_cast<int>(cards.size());
            if (cards.empty()) continue;
            ++aces;
            // A foundation holding only its Ace maps to kTwo - 1 so that SuitFromAce yields the
            // Ace alone. Otherwise the foundation's top rank ends the expected run.
            const int top = cards.back().rank == kRankAce ? kTwo - 1 : cards.back().rank;
            EXPECT_EQ(cards, SuitFromAce(cards.front().suit, top));
            sentBeyondAce = sentBeyondAce || cards.size() > 1;
        }
        // Aces score nothing. For example, Ace-Two-Three on one foundation and a lone Ace on
        // another make 4 cards home and 2 Aces, so the score must be 20.
        EXPECT_EQ(game->Score(), 10 * (home - aces));
        for (int r = 0; r < Game::kRows; ++r) {
            // The 52 cards give the first four rows seven turns and the last four six (4 × 7 + 4 ×
            // 6 = 52).
            const int turns = r < 4 ? 7 : 6;
            EXPECT_LE(At(Game::RowPile(r)).Count(), turns) << r;
            // When no card is sent home, dealing from the first row leaves no row shorter than the
            // one after it. A shorter earlier row therefore shows that a card went home in its
            // turn.
            if (r > 0 && At(Game::RowPile(r - 1)).Count() < At(Game::RowPile(r)).Count()) unevenRows = true;
        }
    }
    EXPECT_TRUE(sentBeyondAce) << "some deal sends a card beyond an Ace home";
    EXPECT_TRUE(unevenRows) << "a card sent home uses up its row's turn";
}

TEST_F(BeleagueredCastleTest, WhatARowAndAFoundationTake) {
    Start(kCastle);
    constexpr int kRow = Game::RowPile(0), kEmptyRow = Game::RowPile(1), kStarted = Game::FoundationPile(0),
                  kEmptyFoundation = Game::FoundationPile(2);
    struct Case {
        const char* name;
        Card card;
        int to;
        std::vector<Card> row;  // what row 0 holds
        bool fits;
    };
    // A row takes a card one rank below its top, whatever the suit, with the Ace counting above
    // the King, and an empty row takes any card. A foundation takes the next card of its own suit,
    // and an empty one takes only an Ace.
    const Case cases[] = {
        {"a Six on a Seven of another suit", C(kClubs, kSix), kRow, {C(kHearts, kSeven)}, true},
        {"a Six on a Seven of its suit", C(kClubs, kSix), kRow, {C(kClubs, kSeven)}, true},
        {"a Six on an Eight", C(kClubs, kSix), kRow, {C(kHearts, kEight)}, false},
        {"a Seven on a Six", C(kClubs, kSeven), kRow, {C(kHearts, kSix)}, false},
        {"an Ace on a Two", C(kClubs, kRankAce), kRow, {C(kDiamonds, kTwo)}, false},
        {"a King on an Ace", C(kClubs, kRankKing), kRow, {C(kDiamonds, kRankAce)}, true},
        {"a King in an empty row", C(kClubs, kRankKing), kEmptyRow, {}, true},
        {"an Ace in an empty row", C(kClubs, kRankAce), kEmptyRow, {}, true},
        {"the next card of the suit home", C(kHearts, 1), kStarted, {}, true},
        {"a card of another suit home", C(kDiamonds, 1), kStarted, {}, false},
        {"a card two above home", C(kHearts, 2), kStarted, {}, false},
        {"an Ace on an empty foundation", C(kClubs, kRankAce), kEmptyFoundation, {}, true},
        {"a Two on an empty foundation", C(kClubs, kTwo), kEmptyFoundation, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Foundation 0 holds the Hearts Ace and Two, and foundation 1 the Ace of Spades. Row 2
        // holds the card under test and row 0 the case's row. Row 1 and foundation 2 stay empty
        // for the empty-target cases.
        ArrangeRows({{kStarted, SuitFromAce(kHearts, kTwo)},
                     {Game::FoundationPile(1), {C(kSpades, kRankAce)}},
                     {Game::RowPile(2), {c.card}},
                     {kRow, c.row}});
        EXPECT_EQ(Game::Fits(game->Cards(), c.card, c.to), c.fits);
        std::vector<Move> moves;
        game->ListMoves(game->Cards(), moves);
        // The move list must agree with Fits: a move from row 2 to the target is listed exactly
        // when the card fits there.
        const bool listed = std::any_of(moves.begin(), moves.end(), [&](const Move& m) {
            return m.from == Game::RowPile(2) && m.to == c.to;
        });
        EXPECT_EQ(listed, c.fits);
    }
}

TEST_F(BeleagueredCastleTest, OnlyTheLastCardOfARowMovesAndOnlyHomeScores) {
    Start(kCastle);
    ArrangeRows({{Game::RowPile(0), {C(kClubs, kEight), C(kHearts, kSeven)}},
                 {Game::RowPile(1), {C(kSpades, kEight), C(kHearts, kTwo)}},
                 {Game::FoundationPile(0), {C(kHearts, kRankAce)}}});
    // The covered Eight stays put.
    Drag(game->Layout().CardPlace(game->Cards(), Game::RowPile(0), 0), NextOnRow(2));
    // Only a row's last card can be picked up, so dragging the covered Eight moves nothing.
    EXPECT_EQ(At(Game::RowPile(0)).Count(), 2);
    EXPECT_TRUE(At(Game::RowPile(2)).Empty());

    services.sounds.clear();
    Drag(RowTop(0), NextOnRow(2));
    EXPECT_EQ(CardsOf(Game::RowPile(2)), std::vector<Card>{C(kHearts, kSeven)});
    EXPECT_EQ(game->Score(), 0);
    EXPECT_EQ(services.sounds.back(), "tableau.wav");

    DoubleClick(RowTop(1));
    EXPECT_EQ(CardsOf(Game::FoundationPile(0)), (std::vector<Card>{C(kHearts, kRankAce), C(kHearts, kTwo)}));
    EXPECT_EQ(game->Score(), 10);
    EXPECT_EQ(services.sounds.back(), "foundation.wav");

    // Each undo takes back one move and brings back its score less five
    // points.
    game->Undo();
    EXPECT_EQ(CardsOf(Game::RowPile(1)), (std::vector<Card>{C(kSpades, kEight), C(kHearts, kTwo)}));
    // Undo brings back the score held before the move, 10 going back to 0, and takes five off.
    EXPECT_EQ(game->Score(), -5);
    game->Undo();
    EXPECT_EQ(CardsOf(Game::RowPile(0)), (std::vector<Card>{C(kClubs, kEight), C(kHearts, kSeven)}));
    EXPECT_TRUE(At(Game::RowPile(2)).Empty());
    // The second undo brings back 0, the score before the row move, and takes five off again. Each
    // undo restores its own move's stored score, so the penalties do not add up to -10.
    EXPECT_EQ(game->Score(), -5);
    EXPECT_EQ(services.sounds.back(), "undo.wav");
}

TEST_F(BeleagueredCastleTest, ABlockedDealGoesOnUntilThePlayerGivesUp) {
    Start(kStreets);
    services.autoGameOver = true;
    // No foundation is open and the rows end on Twos, Fours, Sixes and
    // Eights: no card fits anywhere.
    const Card tops[Game::kRows] = {C(kClubs, kTwo),  C(kDiamonds, kTwo), C(kClubs, 2),  C(kDiamonds, 2),
                                    C(kClubs, kSix), C(kDiamonds, kSix), C(kClubs, kEight), C(kDiamonds, kEight)};
    std::vector<std::pair<int, std::vector<Card>>> rows;
    for (int r = 0; r < Game::kRows; ++r) rows.push_back({Game::RowPile(r), {tops[r]}});
    ArrangeRows(rows);
    std::vector<Move> moves;
    game->ListMoves(game->Cards(), moves);
    ASSERT_TRUE(moves.empty());
    // A deal with no moves stays open even with automatic game over on. Only giving up ends it.
    EXPECT_FALSE(game->IsFinished()) << "a blocked deal is not over by itself";

    game->SetPendingCommand(kCommandGiveUp);
    game->ProcessInput();
    EXPECT_TRUE(game->IsFinished());
    EXPECT_FALSE(game->IsWon());
}

TEST_F(BeleagueredCastleTest, TheLastCardHeldKeepsTheDealOpenUntilItLandsAndWins) {
    Start(kCitadel);
    // Three foundations hold whole suits, and the fourth runs from the Ace of Hearts to the Queen.
    // The King of Hearts is the only card in a row.
    std::vector<std::pair<int, std::vector<TableCard>>> piles;
    for (int suit = 0; suit < 3; ++suit) piles.push_back({Game::FoundationPile(suit), Up(SuitFromAce(suit, kRankKing))});
    piles.push_back({Game::FoundationPile(3), Up(SuitFromAce(kHearts, kRankKing - 1))});
    piles.push_back({Game::RowPile(4), Up({C(kHearts, kRankKing)})});
    Arrange(piles, Game::RowPile(4));
    ASSERT_EQ(At(Game::FoundationPile(3)).Top(), C(kHearts, kRankKing - 1));
    EXPECT_FALSE(game->IsFinished());

    const Point king = RowTop(4);
    // Pressing inside the King and moving the pointer 55 pixels lifts it. The rows are then empty
    // while the card is still held.
    game->OnMouseDown(king.x + 5, king.y + 5);
    game->OnMouseMove(king.x + 60, king.y + 5);
    EXPECT_FALSE(game->IsFinished()) << "nothing lies in the rows, but the King is in hand";
    const Point home = Game::FoundationPlace(3);
    game->OnMouseMove(home.x + 5, home.y + 5);
    game->OnMouseUp(home.x + 5, home.y + 5);
    // Dropping the King on foundation 3 completes the last suit, and only then does the deal end
    // as a win.
    EXPECT_TRUE(game->IsFinished());
    EXPECT_TRUE(game->IsWon());
}

}  // namespace
}  // namespace quillon::test
