// King Albert: the deal, what a column and a foundation take, the reserve,
// a long column squeezed above the status bar, scoring, sounds and undo,
// the blocked deal left to the player, and the win.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/king_albert.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

// The game id handed to StartWith for every deal in these tests.
constexpr int kKingAlbert = 30;
// Rank indexes as C takes them, counted from Two at 0, so Five is 3 and Nine is 7. Only the ranks
// these tests use are named here; Aces and Kings come from kRankAce and kRankKing.
constexpr int kTwo = 0, kThree = 1, kFive = 3, kSix = 4, kSeven = 5, kNine = 7;
// The status bar's rectangle in table coordinates. The long-column test requires that no card
// rectangle overlaps it.
constexpr Rect kStatusBar{20, 550, 780, 580};

using Game = KingAlbertGame;

// Each test starts from a fresh deal made in SetUp. Most then replace the table with ArrangeUp, so
// only the cards under test matter.
class KingAlbertTest : public StoreGameFixture<KingAlbertGame> {
protected:
    void SetUp() override { Deal(); }
    // No rule options or stored values are given, so each call deals King Albert afresh. A test
    // that needs a second table calls it again to start over.
    void Deal() { StartWith(kKingAlbert, {}, {}); }

    const Pile& At(int pile) const { return game->Cards().At(pile); }
    // The point where the next card would lie on the pile. It serves as a drop target, so a drag
    // lands on the pile whatever the pile holds.
    Point NextOn(int pile) const { return game->Layout().NextCardPlace(game->Cards(), pile); }

    // The listed piles face up; every other card lies in column 0.
    void ArrangeUp(const std::vector<std::pair<int, std::vector<Card>>>& piles) {
        std::vector<std::pair<int, std::vector<TableCard>>> up;
        // Each listed card is turned face up before Arrange places it.
        for (const auto& [pile, cards] : piles) up.push_back({pile, Up(cards)});
        Arrange(up, Game::ColumnPile(0));
    }
    // Builds a foundation's contents bottom first: the Ace, then Two up to top. With top = kTwo
    // the run is Ace, Two, so the Three of that suit is next. With kRankKing it is the whole suit.
    static std::vector<Card> SuitFromAce(int suit, int top) {
        std::vector<Card> run{C(suit, kRankAce)};
        for (int rank = kTwo; rank <= top; ++rank) run.push_back(C(suit, rank));
        return run;
    }
};

// Column c holds c + 1 cards, so the nine columns take 1 + 2 + … + 9 = 45 cards. The seven
// one-card reserve places take the other 7, which leaves the stock empty.
TEST_F(KingAlbertTest, DealsNineGrowingColumnsAndSevenReserveCards) {
    ExpectEveryCardOnce();
    EXPECT_EQ(game->Score(), 0);
    for (int c = 0; c < Game::kColumns; ++c) {
        const Pile& column = At(Game::ColumnPile(c));
        EXPECT_EQ(column.Count(), c + 1) << c;
        EXPECT_TRUE(std::all_of(column.cards.begin(), column.cards.end(), [](const TableCard& tc) { return tc.faceUp; }));
    }
    for (int r = 0; r < Game::kReserves; ++r) {
        EXPECT_EQ(At(Game::ReservePile(r)).Count(), 1) << r;
        EXPECT_TRUE(At(Game::ReservePile(r)).TopFaceUp()) << r;
    }
    for (int f = 0; f < Game::kFoundations; ++f) EXPECT_TRUE(At(Game::FoundationPile(f)).Empty()) << f;
    EXPECT_TRUE(At(Game::kStockPile).Empty());
    EXPECT_FALSE(game->IsFinished());
}

// Each case is checked twice: through the static Fits rule and through the listed moves. The rule
// and the move generator must therefore agree.
TEST_F(KingAlbertTest, WhatAColumnAndAFoundationTake) {
    constexpr int kColumn = Game::ColumnPile(1), kEmptyColumn = Game::ColumnPile(2),
                  kStarted = Game::FoundationPile(0), kEmptyFoundation = Game::FoundationPile(2);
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
        {"a red Six on a black Five", C(kHearts, kSix), kColumn, {C(kSpades, kFive)}, false},
        {"an Ace on a Two of the other colour", C(kHearts, kRankAce), kColumn, {C(kSpades, kTwo)}, false},
        {"a King on an Ace of the other colour", C(kHearts, kRankKing), kColumn, {C(kSpades, kRankAce)}, true},
        {"a King in an empty column", C(kHearts, kRankKing), kEmptyColumn, {}, true},
        {"an Ace in an empty column", C(kHearts, kRankAce), kEmptyColumn, {}, true},
        {"the next card of the suit home", C(kClubs, kThree), kStarted, {}, true},
        {"a card of another suit home", C(kSpades, kThree), kStarted, {}, false},
        {"an Ace on an empty foundation", C(kHearts, kRankAce), kEmptyFoundation, {}, true},
        {"a Two on an empty foundation", C(kHearts, kTwo), kEmptyFoundation, {}, false},
    };
    // The card moves from a column and from the reserve alike, and never
    // onto a reserve place.
    for (const int from : {Game::ColumnPile(3), Game::ReservePile(2)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (from == Game::ReservePile(2) ? " from the reserve" : ""));
            // Foundation 0 gets the clubs Ace and Two, so the clubs Three is its next card. The
            // tested card sits alone on its source pile and the rest go to column 0, so the other
            // columns and reserve places stay empty.
            ArrangeUp({{kStarted, SuitFromAce(kClubs, kTwo)}, {kColumn, c.column}, {from, {c.card}}});
            EXPECT_EQ(Game::Fits(game->Cards(), c.card, c.to), c.fits);
            std::vector<Move> moves;
            game->ListMoves(game->Cards(), moves);
            const auto listed = [&](int to) {
                return std::any_of(moves.begin(), moves.end(), [&](const Move& m) { return m.from == from && m.to == to; });
            };
            EXPECT_EQ(listed(c.to), c.fits);
            // Reserve place 5 is always empty here, because only reserve 2 is ever listed to
            // ArrangeUp.
            EXPECT_FALSE(listed(Game::ReservePile(5))) << "an empty reserve place takes nothing";
        }
    }
}

TEST_F(KingAlbertTest, ReserveCardsAndLastCardsMoveOneAtATimeAndOnlyHomeScores) {
    ArrangeUp({{Game::ColumnPile(1), {C(kClubs, kSix), C(kHearts, kSix)}},
               {Game::ReservePile(0), {C(kHearts, kFive)}},
               {Game::ReservePile(1), {C(kClubs, kTwo)}},
               {Game::FoundationPile(0), {C(kClubs, kRankAce)}}});
    // The covered Six stays put, and nothing goes to an empty reserve place.
    Drag(game->Layout().CardPlace(game->Cards(), Game::ColumnPile(1), 0), NextOn(Game::ColumnPile(4)));
    // The hearts Five dragged from reserve 0 onto empty reserve place 5 must stay where it was.
    Drag(Game::ReservePlace(0), Game::ReservePlace(5));
    // Both drags were refused: column 1 still has two cards, and the reserve card has not moved.
    EXPECT_EQ(At(Game::ColumnPile(1)).Count(), 2);
    EXPECT_EQ(CardsOf(Game::ReservePile(0)), std::vector<Card>{C(kHearts, kFive)});
    EXPECT_EQ(game->Score(), 0);

    // Clearing the recorded sounds makes back() name the sound of the next accepted move.
    services.sounds.clear();
    // Column 4 is empty after ArrangeUp, and an empty column takes any card. So the hearts Six
    // leaves, and the clubs Six becomes column 1's top for the Five.
    Drag(TopOf(Game::ColumnPile(1)), NextOn(Game::ColumnPile(4)));
    Drag(Game::ReservePlace(0), NextOn(Game::ColumnPile(1)));
    EXPECT_EQ(CardsOf(Game::ColumnPile(1)), (std::vector<Card>{C(kClubs, kSix), C(kHearts, kFive)}));
    EXPECT_TRUE(At(Game::ReservePile(0)).Empty());
    // Moves onto a column score nothing; only the foundation move below changes the score.
    EXPECT_EQ(game->Score(), 0);
    EXPECT_EQ(services.sounds.back(), "tableau.wav");

    // The clubs Two goes home on the clubs Ace by double-click.
    DoubleClick(Game::ReservePlace(1));
    EXPECT_EQ(CardsOf(Game::FoundationPile(0)), (std::vector<Card>{C(kClubs, kRankAce), C(kClubs, kTwo)}));
    // A card sent home is worth 10 points.
    EXPECT_EQ(game->Score(), 10);
    EXPECT_EQ(services.sounds.back(), "foundation.wav");

    // Each undo takes back one move and its points, and costs five more.
    game->Undo();
    EXPECT_EQ(CardsOf(Game::ReservePile(1)), std::vector<Card>{C(kClubs, kTwo)});
    // The expected score is the 0 held before the undone move, less 5. The second undo also ends
    // at -5, since the move it takes back also started from 0; the expected values show the
    // penalty does not pile up.
    EXPECT_EQ(game->Score(), -5);
    game->Undo();
    EXPECT_EQ(CardsOf(Game::ReservePile(0)), std::vector<Card>{C(kHearts, kFive)});
    EXPECT_EQ(game->Score(), -5);
    EXPECT_EQ(services.sounds.back(), "undo.wav");
}

// The longest column a deal can build (nine dealt cards and a run from King
// to Two) ends above the status bar, each card showing a strip to press on,
// and its last card still moves.
TEST_F(KingAlbertTest, ALongColumnIsSqueezedAboveTheStatusBar) {
    std::vector<Card> column;
    // Alternates hearts and clubs by rank parity, from Two up to King, bottom first.
    for (int rank = kTwo; rank <= kRankKing; ++rank) column.push_back(C(rank % 2 == 0 ? kHearts : kClubs, rank));
    // Restarts at Two in diamonds and stops at 20 cards whatever the run's length, so the Two of
    // spades makes 21.
    for (int rank = kTwo; column.size() < 20; ++rank) column.push_back(C(kDiamonds, rank));
    column.push_back(C(kSpades, kTwo));
    ArrangeUp({{Game::ColumnPile(8), column}, {Game::FoundationPile(0), {C(kSpades, kRankAce)}}});
    // ASSERT stops the test if Arrange did not build the full column, since the loop below reads
    // all 21 places.
    ASSERT_EQ(At(Game::ColumnPile(8)).Count(), 21);
    const TableLayout& layout = game->Layout();
    for (int i = 1; i < 21; ++i) {
        const Point card = layout.CardPlace(game->Cards(), Game::ColumnPile(8), i);
        // Each card lies at least 12 units below the one before it: the strip left to press on.
        EXPECT_GE(card.y - layout.CardPlace(game->Cards(), Game::ColumnPile(8), i - 1).y, 12) << i;
        EXPECT_FALSE(Overlaps(CardRect(card), kStatusBar)) << i;
    }
    // The top card must still be reachable: the Two of spades goes home on the spades Ace in
    // foundation 0.
    DoubleClick(TopOf(Game::ColumnPile(8)));
    EXPECT_EQ(At(Game::FoundationPile(0)).Top(), C(kSpades, kTwo));
}

TEST_F(KingAlbertTest, ABlockedDealGoesOnUntilThePlayerGivesUpAndTheKingsWin) {
    // Even with the automatic end on, King Albert must not end a blocked deal by itself.
    services.autoGameOver = true;
    // The columns end on Twos, Sixes and a Nine, and the reserve is empty:
    // nothing fits anywhere.
    std::vector<std::pair<int, std::vector<Card>>> piles;
    // Columns 1 to 4 get Twos and columns 5 to 8 get Sixes, in suit c % 4. Column 0 gets the
    // hearts Nine, and every unlisted card also lands there.
    for (int c = 1; c < Game::kColumns; ++c) piles.push_back({Game::ColumnPile(c), {C(c % 4, c < 5 ? kTwo : kSix)}});
    piles.push_back({Game::ColumnPile(0), {C(kHearts, kNine)}});
    ArrangeUp(piles);
    std::vector<Move> moves;
    game->ListMoves(game->Cards(), moves);
    // An empty move list proves the position is truly blocked before the finish checks.
    ASSERT_TRUE(moves.empty());
    EXPECT_FALSE(game->IsFinished()) << "a blocked deal is not over by itself";
    // The give-up command takes effect only when ProcessInput runs.
    game->SetPendingCommand(kCommandGiveUp);
    game->ProcessInput();
    EXPECT_TRUE(game->IsFinished());
    // Giving up finishes the deal as lost.
    EXPECT_FALSE(game->IsWon());

    // A new deal clears the finished state before the winning position is built.
    Deal();
    // The foundations hold every card but the hearts King, which waits alone on reserve place 6.
    ArrangeUp({{Game::FoundationPile(0), SuitFromAce(kClubs, kRankKing)},
               {Game::FoundationPile(1), SuitFromAce(kDiamonds, kRankKing)},
               {Game::FoundationPile(2), SuitFromAce(kSpades, kRankKing)},
               {Game::FoundationPile(3), SuitFromAce(kHearts, kRankKing - 1)},
               {Game::ReservePile(6), {C(kHearts, kRankKing)}}});
    // With one card still off the foundations, the deal stays open.
    EXPECT_FALSE(game->IsFinished());
    // The double-click sends the last card, the King, home, and that wins.
    DoubleClick(Game::ReservePlace(6));
    EXPECT_TRUE(game->IsWon());
}

}  // namespace
}  // namespace quillon::test
