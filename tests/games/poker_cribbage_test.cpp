// Poker Solitaire, Cribbage Solitaire I and II: the hand scoring, placing
// cards, the reserve, the end of a deal with its hands, and what counts as
// won.
#include <gtest/gtest.h>

#include "games/poker_cribbage.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

// Rank indices as this test builds cards: Two is 0, and each following constant is one rank
// higher, up to Nine at 7.
constexpr int kTwo = 0, kThree = 1, kFour = 2, kFive = 3, kSix = 4, kSeven = 5, kEight = 6, kNine = 7;
// The Queen is taken as the rank right after the Jack.
constexpr int T = kRankTen, J = kRankJack, Q = kRankJack + 1, K = kRankKing, A = kRankAce;
// A default-constructed card is what these cases put in a place that holds no card.
const Card kNone{};

// Each row of five places is classified once, and that one class is then priced under both
// scorings. The two tables do not keep the same order: a straight pays 15 against 20 for a flush
// in American scoring, but 12 against 5 in English.
TEST(PokerHands, EveryClassAndItsPoints) {
    struct Case {
        const char* name;
        std::vector<Card> hand;
        PokerHand expected;
        int american, english;
    };
    const Case cases[] = {
        {"royal flush", {C(kHearts, T), C(kHearts, J), C(kHearts, Q), C(kHearts, K), C(kHearts, A)},
         PokerHand::RoyalFlush, 100, 30},
        {"straight flush", {C(kClubs, kFive), C(kClubs, kSix), C(kClubs, kSeven), C(kClubs, kEight), C(kClubs, kNine)},
         PokerHand::StraightFlush, 75, 30},
        {"four of a kind", {C(kClubs, kNine), C(kHearts, kNine), C(kSpades, kNine), C(kDiamonds, kNine), C(kClubs, A)},
         PokerHand::FourOfAKind, 50, 16},
        {"full house", {C(kClubs, kThree), C(kHearts, kThree), C(kSpades, kThree), C(kDiamonds, K), C(kClubs, K)},
         PokerHand::FullHouse, 25, 10},
        {"flush", {C(kSpades, kTwo), C(kSpades, kSix), C(kSpades, kNine), C(kSpades, J), C(kSpades, A)},
         PokerHand::Flush, 20, 5},
        {"straight to the Ace", {C(kClubs, T), C(kHearts, J), C(kHearts, Q), C(kHearts, K), C(kHearts, A)},
         PokerHand::Straight, 15, 12},
        {"straight", {C(kClubs, kTwo), C(kHearts, kThree), C(kSpades, kFour), C(kHearts, kFive), C(kHearts, kSix)},
         PokerHand::Straight, 15, 12},
        {"three of a kind", {C(kClubs, Q), C(kHearts, Q), C(kSpades, Q), C(kHearts, kFive), C(kHearts, kSix)},
         PokerHand::ThreeOfAKind, 10, 6},
        {"two pairs", {C(kClubs, Q), C(kHearts, Q), C(kSpades, kFive), C(kHearts, kFive), C(kHearts, kSix)},
         PokerHand::TwoPairs, 5, 3},
        {"one pair", {C(kClubs, Q), C(kHearts, Q), C(kSpades, kTwo), C(kHearts, kFive), C(kHearts, kSix)},
         PokerHand::OnePair, 2, 1},
        {"the Ace is never low", {C(kClubs, A), C(kHearts, kTwo), C(kSpades, kThree), C(kHearts, kFour), C(kHearts, kFive)},
         PokerHand::Nothing, 0, 0},
        {"A-2-3-4-5 of a suit is a flush only", {C(kClubs, A), C(kClubs, kTwo), C(kClubs, kThree), C(kClubs, kFour), C(kClubs, kFive)},
         PokerHand::Flush, 20, 5},
        {"empty places make no flush", {C(kClubs, kTwo), C(kClubs, kSix), C(kClubs, kNine), C(kClubs, J), kNone},
         PokerHand::Nothing, 0, 0},
        {"nor a pair", {C(kClubs, kTwo), C(kHearts, kSix), kNone, C(kClubs, J), kNone}, PokerHand::Nothing, 0, 0},
        {"an empty row", {kNone, kNone, kNone, kNone, kNone}, PokerHand::Nothing, 0, 0},
    };
    // SCOPED_TRACE puts the case name on any failure, so a wrong class or price points to its row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PokerHand hand = ClassifyPokerHand(c.hand);
        EXPECT_EQ(hand, c.expected);
        EXPECT_EQ(PokerPoints(hand, PokerScoring::American), c.american);
        EXPECT_EQ(PokerPoints(hand, PokerScoring::English), c.english);
    }
}

// Each case scores four hand places plus the starter. Unlike the poker cases, the Ace counts low
// in runs here.
TEST(CribbageHands, ClassicHands) {
    struct Case {
        const char* name;
        std::vector<Card> hand;
        Card starter;
        int points;
    };
    const Case cases[] = {
        {"the 29 hand: fifteens 16, pairs 12, nobs 1",
         {C(kClubs, kFive), C(kDiamonds, kFive), C(kSpades, kFive), C(kHearts, J)}, C(kHearts, kFive), 29},
        {"double run of three, a pair, a fifteen", {C(kClubs, kThree), C(kDiamonds, kFour), C(kSpades, kFour), C(kHearts, kFive)},
         C(kClubs, K), 10},
        {"double double run 7-7-8-8-9", {C(kHearts, kSeven), C(kDiamonds, kSeven), C(kClubs, kEight), C(kSpades, kEight)},
         C(kClubs, kNine), 24},
        {"triple run 3-3-3-4-5, fifteens 6, pairs 6", {C(kHearts, kThree), C(kDiamonds, kThree), C(kClubs, kThree), C(kSpades, kFour)},
         C(kClubs, kFive), 21},
        {"five-card flush and run, Ace low", {C(kSpades, A), C(kSpades, kTwo), C(kSpades, kThree), C(kSpades, kFour)},
         C(kSpades, kFive), 12},
        {"four-card flush", {C(kHearts, kTwo), C(kHearts, kFour), C(kHearts, kSix), C(kHearts, kEight)}, C(kClubs, K), 4},
        {"no run over the King", {C(kHearts, Q), C(kDiamonds, K), C(kClubs, A), C(kSpades, kTwo)}, C(kClubs, kSeven), 0},
        {"two fifteens and his nobs", {C(kHearts, J), C(kClubs, kTwo), C(kDiamonds, kSix), C(kSpades, kNine)},
         C(kHearts, kSeven), 5},
        {"nothing", {C(kClubs, K), C(kDiamonds, Q), C(kSpades, kEight), C(kHearts, kTwo)}, C(kClubs, kFour), 0},
        {"empty places make no pair, run or flush", {C(kClubs, kThree), kNone, kNone, C(kClubs, kFive)}, kNone, 0},
        {"empty places make no fifteen", {C(kClubs, kFive), kNone, kNone, kNone}, C(kHearts, K), 2},
    };
    // Worked example, the "two fifteens and his nobs" case: 6+9 and 2+6+7 make two fifteens for 4
    // points. The Jack of hearts matches the starter's suit for 1 more, giving 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CribbageScore(c.hand, c.starter), c.points);
    }
}

// Fixture for both square games; the game id picks which rule options the deal starts with.
class SquaresTest : public StoreGameFixture<SquaresGame> {
protected:
    // Poker Solitaire gets its own defaults, and any other id gets the Cribbage Squares defaults.
    // `options` then overrides single entries, such as the reserve sizes.
    void Start(int id, const std::vector<std::pair<int, int>>& options = {}) {
        StartWith(id, id == SquaresGame::kPokerId ? PokerRuleOptions() : CribbageSquaresRuleOptions(), options);
    }
    // Clicks at the place the layout gives the cell, so the test goes through the same hit-testing
    // as a player.
    void ClickCell(int i) { Click(game->Layout().Shape(SquaresGame::Cell(i)).place); }

    // Every cell but the last filled with `grid` (row by row), the current
    // card `current`, the rest in the stock.
    void ArrangeAllButLast(const std::vector<Card>& grid, Card current) {
        // Cells are numbered row by row from 0, so grid index i goes to cell i.
        std::vector<std::pair<int, std::vector<TableCard>>> piles;
        for (std::size_t i = 0; i < grid.size(); ++i) piles.push_back({SquaresGame::Cell(static_cast<int>(i)), Up({grid[i]})});
        piles.push_back({SquaresGame::kCurrent, Up({current})});
        // Arrange deals out the named piles and puts the remaining cards into the stock pile.
        Arrange(piles, game->StockPile());
    }
};

// One card is turned as current at the start, which leaves 51 in the stock. Placing it turns the
// next card, leaving 50.
TEST_F(SquaresTest, AClickOnAnEmptyCellPlacesTheCurrentCardAndTurnsTheNext) {
    Start(SquaresGame::kPokerId);
    EXPECT_EQ(game->Cards().At(game->StockPile()).Count(), 51);
    EXPECT_EQ(game->ReservePiles(), 0);
    const std::vector<Card> current = CardsOf(SquaresGame::kCurrent);
    ClickCell(7);
    EXPECT_EQ(CardsOf(SquaresGame::Cell(7)), current);
    EXPECT_EQ(CardsOf(SquaresGame::kCurrent).size(), 1u);
    EXPECT_EQ(game->Cards().At(game->StockPile()).Count(), 50);
    // Undo must restore both the placed card and the turned one in a single step.
    EXPECT_EQ(game->UndoCount(), 1) << "one step for the placing and the turn";
    const std::string placed = Piles();
    ClickCell(7);
    EXPECT_EQ(Piles(), placed) << "a filled cell takes nothing";
    game->Undo();
    EXPECT_TRUE(CardsOf(SquaresGame::Cell(7)).empty());
    EXPECT_EQ(CardsOf(SquaresGame::kCurrent), current);
    ExpectEveryCardOnce();
}

// Two reserve piles of one card each. Every move into a reserve costs 3 points, even from one
// reserve to the other, while leaving a reserve for a cell costs nothing.
TEST_F(SquaresTest, ReserveCardsCostThreePointsEachTimeAndTheirRoomIsLimited) {
    Start(SquaresGame::kPokerId, {{kSquaresReservePiles, 2}, {kSquaresCardsPerPile, 1}});
    ASSERT_EQ(game->ReservePiles(), 2);
    const int reserve0 = game->ReservePile(0), reserve1 = game->ReservePile(1);
    const std::vector<Card> first = CardsOf(SquaresGame::kCurrent);
    Drag(TopOf(SquaresGame::kCurrent), game->Layout().Shape(reserve0).place);
    EXPECT_EQ(CardsOf(reserve0), first);
    EXPECT_EQ(game->Score(), -3);
    ASSERT_GE(services.sounds.size(), 2u);
    // The reserve sound plays first, and the turn of the next current card follows it.
    EXPECT_EQ(services.sounds[services.sounds.size() - 2], "reserve.wav");
    EXPECT_EQ(services.sounds.back(), "flip.wav") << "the next card is turned";
    const std::vector<Card> second = CardsOf(SquaresGame::kCurrent);
    Drag(TopOf(SquaresGame::kCurrent), game->Layout().Shape(reserve0).place);
    // The drag is refused because the reserve pile's one place is taken, so the current card
    // stays.
    EXPECT_EQ(CardsOf(SquaresGame::kCurrent), second) << "the pile is full";
    Drag(TopOf(reserve0), game->Layout().Shape(reserve1).place);
    EXPECT_EQ(game->Score(), -6);
    Drag(TopOf(reserve1), game->Layout().Shape(SquaresGame::Cell(0)).place);
    EXPECT_EQ(CardsOf(SquaresGame::Cell(0)), first);
    // Only placing the current card turns a new one from the stock.
    EXPECT_EQ(CardsOf(SquaresGame::kCurrent), second) << "a reserve card placed turns no new card";
    EXPECT_EQ(game->Score(), -6);
    ExpectEveryCardOnce();
}

// Each of the three runs resets the high-score services and deals again.
TEST_F(SquaresTest, TheLastCellScoresTheHandsOnceAndTheTenthHighScoreDecidesTheWin) {
    // Rows: royal flush 100, four Nines 50 (the Ace of clubs fills cell 9),
    // three nothings. Columns: three Twos 10, three pairs 2 each, two pairs 5.
    const std::vector<Card> grid = {
        C(kHearts, T),    C(kHearts, J),     C(kHearts, Q),    C(kHearts, K),     C(kHearts, A),
        C(kClubs, kNine), C(kHearts, kNine), C(kSpades, kNine), C(kDiamonds, kNine),
        C(kClubs, kTwo),  C(kDiamonds, kThree), C(kSpades, kFour), C(kHearts, kSix), C(kClubs, kEight),
        C(kDiamonds, kTwo), C(kSpades, kThree), C(kHearts, kFive), C(kDiamonds, kSeven), C(kSpades, kEight),
        C(kSpades, kTwo), C(kDiamonds, kFour), C(kClubs, kFive), C(kClubs, kSeven), C(kClubs, K)};
    // Rows 100+50+0+0+0 = 150, plus columns 10+2+2+2+5 = 21, makes 171.
    constexpr int kHands = 171;
    // The tenth high score is set below, equal to and above the total. The game is won when the
    // total is at least the tenth score, so 171 wins against 171 but loses against 172.
    for (const int tenth : {0, kHands, kHands + 1}) {
        SCOPED_TRACE(tenth);
        services.tenthHighScore = tenth;
        services.highScores.clear();
        Start(SquaresGame::kPokerId);
        std::vector<std::pair<int, std::vector<TableCard>>> piles;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            // Cell 9, the end of the second row, is skipped: grid entries 9 and later shift up one
            // cell. That leaves cell 9 as the last empty cell for the Ace of clubs.
            const int cell = static_cast<int>(i < 9 ? i : i + 1);
            piles.push_back({SquaresGame::Cell(cell), Up({grid[i]})});
        }
        piles.push_back({SquaresGame::kCurrent, Up({C(kClubs, A)})});
        Arrange(piles, game->StockPile());
        // Filling the last empty cell ends the deal at once and scores every row and column.
        ClickCell(9);
        EXPECT_TRUE(game->IsFinished());
        EXPECT_EQ(game->Score(), kHands);
        EXPECT_TRUE(CardsOf(SquaresGame::kCurrent).empty()) << "no card is turned after the last";
        EXPECT_EQ(game->IsWon(), kHands >= tenth) << "before the end sequence too";
        // Drawing the panel twice shows that the end sequence, which records the high score, does
        // not run again.
        game->DrawScorePanel();
        game->DrawScorePanel();
        EXPECT_EQ(services.highScores.size(), 1u) << "the end sequence runs once";
        EXPECT_EQ(game->FinalScore(), kHands) << "the time costs nothing";
        EXPECT_EQ(game->IsWon(), kHands >= tenth);
        // The status lists each row, then each column, from the top and the left, then the sum.
        EXPECT_EQ(game->StatusLeft(), "Rows: 100, 50, 0, 0, 0   Columns: 10, 2, 2, 2, 5   Hands: 171");
    }
}

// Giving up ends the deal with empty cells, so no line is scored and the status stays blank.
TEST_F(SquaresTest, GivingUpScoresNoHandsAndIsNeverAWin) {
    Start(SquaresGame::kPokerId);
    // The command is queued first and only takes effect when ProcessInput handles it.
    game->SetPendingCommand(kCommandGiveUp);
    game->ProcessInput();
    game->DrawScorePanel();
    EXPECT_TRUE(game->IsFinished());
    EXPECT_EQ(game->FinalScore(), 0);
    EXPECT_FALSE(game->IsWon());
    EXPECT_EQ(game->StatusLeft(), "");
}

// Cells 0 to 14 are filled and the current King goes into cell 15. That ends the deal, after which
// the stock's top card is turned as the starter.
TEST_F(SquaresTest, CribbageSquaresTurnsAStarterForTheLastCellAndScoresWithIt) {
    Start(SquaresGame::kCribbageId);
    EXPECT_TRUE(game->HasRuleOptions());
    // The first row is 5, 5, 5 and the Jack of hearts; the starter, the
    // stock's top card, is the Five of hearts.
    const std::vector<Card> grid = {C(kClubs, kFive),    C(kDiamonds, kFive), C(kSpades, kFive), C(kHearts, J),
                                    C(kClubs, kTwo),     C(kClubs, kThree),   C(kClubs, kFour),  C(kClubs, kSix),
                                    C(kClubs, kSeven),   C(kClubs, kEight),   C(kClubs, kNine),  C(kClubs, T),
                                    C(kDiamonds, kTwo),  C(kDiamonds, kThree), C(kDiamonds, kFour)};
    std::vector<std::pair<int, std::vector<TableCard>>> piles;
    for (std::size_t i = 0; i < grid.size(); ++i) piles.push_back({SquaresGame::Cell(static_cast<int>(i)), Up({grid[i]})});
    piles.push_back({SquaresGame::kCurrent, Up({C(kClubs, K)})});
    // The last card listed is the stock's top, so the Five of hearts is turned and the Six stays
    // below it.
    piles.push_back({game->StockPile(), Down({C(kHearts, kSix), C(kHearts, kFive)})});
    Arrange(piles, game->StockPile());
    ClickCell(15);
    EXPECT_EQ(CardsOf(game->StarterPile()), std::vector<Card>{C(kHearts, kFive)});
    EXPECT_EQ(services.sounds.back(), "flip.wav");
    EXPECT_TRUE(game->IsFinished());
    // Eight line scores, one per row and one per column of the grid. Row 0 with the Five of hearts
    // as starter is the 29 hand.
    const std::vector<int> scores = game->LineScores(game->Cards());
    ASSERT_EQ(scores.size(), 8u);
    EXPECT_EQ(scores[0], 29);
    int total = 0;
    for (const int s : scores) total += s;
    // The game score is the plain sum of the line scores, with no other term.
    EXPECT_EQ(game->Score(), total);
    ExpectEveryCardOnce();
}

// Fixture for Cribbage Solitaire, which is started with no rule options.
class CribbageSolitaireTest : public StoreGameFixture<CribbageSolitaireGame> {
protected:
    using G = CribbageSolitaireGame;
    void Start() { StartWith(G::kGameId, {}, {}); }
    Point Crib(int k) const { return G::CribPlace(k); }
};

// The deal takes 8 cards from the stock. Crib places 0 and 1 are dealt and places 2 and 3 start
// empty.
TEST_F(CribbageSolitaireTest, HandCardsGoOnlyOntoEmptyCribPlaces) {
    Start();
    EXPECT_EQ(game->Cards().At(G::kStock).Count(), 52 - 8);
    const std::vector<Card> crib0 = CardsOf(G::CribPile(0));
    Drag(G::HandPlace(0), Crib(0));
    // The drop onto the dealt crib card is refused, so hand card 0 is still free for the next
    // drag.
    EXPECT_EQ(CardsOf(G::CribPile(0)), crib0) << "a dealt crib card is never covered";
    Drag(G::HandPlace(0), Crib(2));
    EXPECT_EQ(CardsOf(G::CribPile(2)).size(), 1u);
    EXPECT_TRUE(game->Cards().At(G::CribPile(2)).TopFaceUp());
    // Crib place 2 is now filled, so hand card 1 stays where it was.
    Drag(G::HandPlace(1), Crib(2));
    EXPECT_EQ(CardsOf(G::HandPile(1)).size(), 1u);
    // Only the one successful drag is recorded; refused drops leave no undo step.
    EXPECT_EQ(game->UndoCount(), 1);
    ExpectEveryCardOnce();
}

// The expected scores come from a copy of the table with the end of the round applied by hand. The
// copy places the last card, flips the two dealt crib cards and turns the starter. RoundScores
// then prices that copy as hand and crib.
TEST_F(CribbageSolitaireTest, AFullCribScoresTheRoundWithAStarterAndDealsTheNext) {
    Start();
    Drag(G::HandPlace(0), Crib(2));
    Table full = game->Cards();
    Move last{MoveKind::Move, G::HandPile(1), static_cast<std::uint8_t>(G::CribPile(3)), 1};
    full.Apply(last);
    Move flip0{MoveKind::Flip, static_cast<std::uint8_t>(G::CribPile(0)), static_cast<std::uint8_t>(G::CribPile(0))};
    Move flip1{MoveKind::Flip, static_cast<std::uint8_t>(G::CribPile(1)), static_cast<std::uint8_t>(G::CribPile(1))};
    Move starter{MoveKind::Turn, G::kStock, G::kStarter, 1};
    full.Apply(flip0);
    full.Apply(flip1);
    full.Apply(starter);
    // Index 0 is the hand's points and index 1 the crib's, as the status line below reads them.
    const std::array<int, 2> scores = G::RoundScores(full);

    Drag(G::HandPlace(1), Crib(3));
    EXPECT_EQ(game->Score(), scores[0] + scores[1]);
    EXPECT_EQ(game->StatusLeft(), "Last round: hand " + std::to_string(scores[0]) + ", crib " + std::to_string(scores[1]));
    // The finished round is cleared to the discard, and a fresh deal of eight then leaves 52 − 9 −
    // 8 = 35 in the stock.
    EXPECT_EQ(game->Cards().At(G::kDiscard).Count(), 9);
    EXPECT_EQ(game->Cards().At(G::kStock).Count(), 52 - 9 - 8);
    for (int k = 0; k < G::kHandCards; ++k) EXPECT_EQ(CardsOf(G::HandPile(k)).size(), 1u);
    // Scoring, clearing and dealing the next round share one undo step with the drag that filled
    // the crib, so one Undo empties the discard again.
    EXPECT_EQ(game->UndoCount(), 2) << "the round's end belongs to the drag";
    game->Undo();
    EXPECT_EQ(game->Cards().At(G::kDiscard).Count(), 0);
    EXPECT_EQ(CardsOf(G::CribPile(3)).size(), 0u);
    ExpectEveryCardOnce();
}

// Each whole round takes 9 cards out of the stock: the starter plus a fresh deal of 8. 44 falls to
// 8 after four rounds. The fifth round's starter leaves 7, too few to deal again, so the deal
// ends.
TEST_F(CribbageSolitaireTest, FiveWholeRoundsEndTheDealWithTheLastOneShown) {
    // A tenth high score of 0 makes any final score a win.
    services.tenthHighScore = 0;
    Start();
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_FALSE(game->IsFinished());
        Drag(G::HandPlace(0), Crib(2));
        Drag(G::HandPlace(1), Crib(3));
    }
    EXPECT_TRUE(game->IsFinished());
    EXPECT_EQ(game->Cards().At(G::kStock).Count(), 7) << "too few for a whole round";
    // The last round is not cleared: its starter and face-up crib stay on the table.
    EXPECT_EQ(CardsOf(G::kStarter).size(), 1u);
    for (int k = 0; k < G::kCribCards; ++k) EXPECT_TRUE(game->Cards().At(G::CribPile(k)).TopFaceUp());
    game->DrawScorePanel();
    EXPECT_TRUE(game->IsWon()) << "any score counts while the high-score table is short";
    // A win at the end opens no message box.
    EXPECT_EQ(services.messageBoxes.size(), 0u);
    ExpectEveryCardOnce();
}

}  // namespace
}  // namespace quillon::test
