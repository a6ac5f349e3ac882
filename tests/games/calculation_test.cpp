// Calculation and Four Kings: the starting-card rows, the deal, where cards
// may go, the stock and its redeals, undo, and the end of a deal.
#include <gtest/gtest.h>

#include <set>

#include "games/calculation.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

// The game ids come from the game class, so the test follows them if they change.
constexpr int kCalculation = CalculationGame::kCalculationId;
constexpr int kFourKings = CalculationGame::kFourKingsId;
// Rank values count from Two at 0, so a card's face number is its rank plus 2; kNine, for example,
// is 7.
constexpr int kTwo = 0, kThree = 1, kFour = 2, kFive = 3, kSix = 4, kSeven = 5, kEight = 6, kNine = 7;
// Short rank names for the tables below. The Queen's rank is one above the Jack's.
constexpr int T = kRankTen, J = kRankJack, Q = kRankJack + 1, K = kRankKing, A = kRankAce;

using G = CalculationGame;

class CalculationTest : public StoreGameFixture<CalculationGame> {
protected:
    // Row 12 is the default and deals A, 2, 3, 4. StartWith sets only the starting-cards option.
    void Start(int id = kCalculation, int row = 12) {
        StartWith(id, CalculationRuleOptions(), {{kCalculationStartingCards, row}});
    }

    // The foundations topped as listed (starting cards under them), a
    // current card, waste piles and a stock; the rest lies on foundation 3.
    void ArrangeCalculation(std::vector<std::vector<Card>> foundations, std::vector<Card> current,
                            std::vector<std::vector<Card>> wastes, std::vector<Card> stock) {
        // The foundations are filled in order from foundation 0, so a shorter list leaves the
        // later ones to Arrange.
        std::vector<std::pair<int, std::vector<TableCard>>> piles;
        for (std::size_t f = 0; f < foundations.size(); ++f) piles.push_back({G::FoundationPile(static_cast<int>(f)), Up(foundations[f])});
        // The current card lies face up on the turned pile.
        piles.push_back({G::kTurned, Up(current)});
        for (std::size_t w = 0; w < wastes.size(); ++w) piles.push_back({G::WastePile(static_cast<int>(w)), Up(wastes[w])});
        // The stock is dealt face down.
        piles.push_back({G::kStock, Down(stock)});
        // Any card not listed is placed on foundation 3, so the pack stays whole.
        Arrange(piles, G::FoundationPile(3));
    }

    // A pile's ranks in the order CardsOf lists them, for comparing marker piles by rank alone.
    std::vector<int> Ranks(int pile) const {
        std::vector<int> ranks;
        for (const Card card : CardsOf(pile)) ranks.push_back(card.rank);
        return ranks;
    }
};

// Foundation f builds by f + 1 ranks, wrapping around. Each row's caption must name its four start
// ranks, and each foundation must take thirteen cards before its start rank comes due again.
TEST(CalculationRanks, EveryStartingRowMatchesItsTextAndEndsBeforeItsStart) {
    // The option's choices are indexed by row, so there must be kStartingCardRows of them.
    const RuleOption& option = CalculationRuleOptions().options[kCalculationStartingCards];
    ASSERT_EQ(option.choices.size(), static_cast<std::size_t>(kStartingCardRows));
    // Court cards and the Ace print as letters and the rest as rank plus 2, so kTwo prints "2" and
    // T prints "10".
    const auto name = [](int rank) -> std::string {
        if (rank == A) return "A";
        if (rank == J) return "J";
        if (rank == Q) return "Q";
        if (rank == K) return "K";
        return std::to_string(rank + 2);
    };
    for (int row = 0; row < kStartingCardRows; ++row) {
        SCOPED_TRACE(row);
        const auto ranks = StartingRanks(row);
        EXPECT_EQ(option.choices[static_cast<std::size_t>(row)].caption,
                  name(ranks[0]) + ", " + name(ranks[1]) + ", " + name(ranks[2]) + ", " + name(ranks[3]));
        for (int f = 0; f < kCalculationFoundations; ++f) {
            // Twelve steps from the start, the thirteenth would be the start again.
            int top = ranks[static_cast<std::size_t>(f)];
            // Twelve steps after the starting card make the thirteen cards a foundation holds.
            // None of them may repeat the start.
            for (int card = 1; card < 13; ++card) {
                top = RankDue(top, f + 1);
                EXPECT_NE(top, ranks[static_cast<std::size_t>(f)]);
            }
            // The thirteenth step lands on the start again, so each run closes exactly.
            EXPECT_EQ(RankDue(top, f + 1), ranks[static_cast<std::size_t>(f)]);
        }
    }
    // Row 8 is spelled out as a fixed check on one caption.
    EXPECT_EQ(option.choices[8].caption, "10, 7, 4, A");
    // Building by twos from the Two: 2, 4, 6, 8, 10, Q, then it wraps to A and goes on 3, 5, 7, 9,
    // J, K. Every rank appears once in the thirteen.
    std::vector<int> byTwos{kTwo};
    while (byTwos.size() < 13) byTwos.push_back(RankDue(byTwos.back(), 2));
    EXPECT_EQ(byTwos, (std::vector<int>{kTwo, kFour, kSix, kEight, T, Q, A, kThree, kFive, kSeven, kNine, J, K}));
}

TEST_F(CalculationTest, DealsTheStartingCardsAndTheRestAsStock) {
    struct Case {
        int id, row;
        std::vector<int> starts, markers;
        int stock;
    };
    // Calculation's stock is 52 - 4 = 48. Four Kings also deals four marker cards, leaving 52 - 8
    // = 44.
    const Case cases[] = {
        {kCalculation, 12, {A, kTwo, kThree, kFour}, {}, 48},
        {kCalculation, 8, {T, kSeven, kFour, A}, {}, 48},
        {kCalculation, 11, {K, K, K, K}, {}, 48},
        {kFourKings, 5, {kTwo, kFour, kSix, kEight}, {A, kTwo, kThree, kFour}, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // For Four Kings the row passed is 5, and it is still expected to deal 2, 4, 6, 8, its
        // fixed row.
        Start(c.id, c.row);
        std::set<int> suits;
        for (int f = 0; f < kCalculationFoundations; ++f) {
            ASSERT_EQ(CardsOf(G::FoundationPile(f)).size(), 1u);
            EXPECT_EQ(CardsOf(G::FoundationPile(f))[0].rank, c.starts[static_cast<std::size_t>(f)]);
            suits.insert(CardsOf(G::FoundationPile(f))[0].suit);
            // Only Four Kings has marker piles, and each holds one card of the listed rank.
            if (!c.markers.empty()) {
                EXPECT_EQ(Ranks(G::MarkerPile(f)), std::vector<int>{c.markers[static_cast<std::size_t>(f)]});
            }
        }
        // Row 11 starts every foundation on a King, so the suits are checked to tell the four
        // Kings apart.
        if (c.row == 11) {
            EXPECT_EQ(suits.size(), 4u) << "the four Kings are of four suits";
        }
        EXPECT_EQ(game->Cards().At(G::kStock).Count(), c.stock);
        // The deal itself leaves no undo step.
        EXPECT_EQ(game->UndoCount(), 0);
        ExpectEveryCardOnce();
    }
    // After the loop the game is Four Kings, the last case. Its rules page shows its fixed row,
    // and it has no settings.
    EXPECT_EQ(game->RulesLines(), std::vector<std::string>{"Starting Cards: 2, 4, 6, 8"}) << "Four Kings' fixed row";
    EXPECT_FALSE(game->HasRuleOptions());
}

TEST_F(CalculationTest, TheCurrentCardGoesToAFoundationOrAWastePileAndWasteCardsOnlyToFoundations) {
    Start();
    // Clubs A, 2, 3, 4 start the four foundations, which want 2, 4, 6 and 8 next. The current card
    // is the Six of Hearts, waste 0 holds the Two of Hearts, waste 1 is empty, and the stock holds
    // one Nine.
    ArrangeCalculation({{C(kClubs, A)}, {C(kClubs, kTwo)}, {C(kClubs, kThree)}, {C(kClubs, kFour)}},
                       {C(kHearts, kSix)}, {{C(kHearts, kTwo)}, {}}, {C(kSpades, kNine)});
    // The point is kept and reused. After the stock turns a new card onto the emptied turned pile,
    // the same point picks that card up.
    const Point current = TopOf(G::kTurned);
    // The Six fits only the foundation building by threes.
    Drag(current, TopOf(G::FoundationPile(0)));
    // Foundation 0 wants a Two, so the Six stays where it is.
    EXPECT_EQ(CardsOf(G::kTurned).size(), 1u) << "one above an Ace is a Two";
    // The stock does not turn while the current card is still waiting. The refused click leaves no
    // undo step either.
    ClickStock();
    EXPECT_EQ(game->Cards().At(G::kStock).Count(), 1) << "no turn while a card waits";
    EXPECT_EQ(game->UndoCount(), 0);

    // Foundation 2 builds by threes from the Three, and 3 + 3 gives the Six.
    Drag(current, TopOf(G::FoundationPile(2)));
    EXPECT_EQ(CardsOf(G::FoundationPile(2)).back(), C(kHearts, kSix));
    EXPECT_EQ(game->Score(), G::kFoundationPoints);
    EXPECT_EQ(services.sounds.back(), "foundation.wav");

    // The waste's Two goes to the foundation building by ones, not to
    // another waste pile.
    Drag(TopOf(G::WastePile(0)), game->Layout().NextCardPlace(game->Cards(), G::WastePile(1)));
    EXPECT_EQ(CardsOf(G::WastePile(0)).size(), 1u);
    // The Two of Hearts lands on the Ace of Clubs, so suits play no part in building.
    Drag(TopOf(G::WastePile(0)), TopOf(G::FoundationPile(0)));
    EXPECT_TRUE(CardsOf(G::WastePile(0)).empty());
    EXPECT_EQ(game->Score(), 2 * G::kFoundationPoints);

    ClickStock();
    EXPECT_EQ(CardsOf(G::kTurned), std::vector<Card>{C(kSpades, kNine)});
    EXPECT_EQ(services.sounds.back(), "flip.wav");
    // Once the pile is empty, the same point now holds the Nine turned from the stock.
    Drag(current, game->Layout().NextCardPlace(game->Cards(), G::WastePile(1)));
    EXPECT_EQ(CardsOf(G::WastePile(1)), std::vector<Card>{C(kSpades, kNine)});
    EXPECT_EQ(services.sounds.back(), "tableau.wav");
    EXPECT_EQ(game->Score(), 2 * G::kFoundationPoints) << "a waste pile scores nothing";
    ExpectEveryCardOnce();
}

TEST_F(CalculationTest, AFullFoundationRefusesItsStartingRankAgain) {
    Start();
    // Foundation 0 holds A .. K (13 cards); an Ace would be one more.
    std::vector<Card> full{C(kClubs, A)};
    // The Ace and the ranks Two through King make thirteen cards. The next card due by ones would
    // be the Ace again.
    for (int rank = kTwo; rank <= K; ++rank) full.push_back(C(rank % 2 == 0 ? kDiamonds : kHearts, rank));
    ArrangeCalculation({full}, {C(kSpades, A)}, {}, {C(kSpades, kNine)});
    // The rule check is queried directly for foundation 0, then a drag confirms that the move is
    // refused.
    EXPECT_FALSE(game->FitsFoundation(game->Cards(), C(kSpades, A), 0));
    Drag(TopOf(G::kTurned), TopOf(G::FoundationPile(0)));
    EXPECT_EQ(CardsOf(G::FoundationPile(0)).size(), 13u);
    EXPECT_EQ(CardsOf(G::kTurned), std::vector<Card>{C(kSpades, A)});
}

TEST_F(CalculationTest, OneUndoStepPerDragAndStockClick) {
    Start();
    ClickStock();
    // The piles' text after the turn, to compare with after one undo.
    const std::string turned = Piles();
    Drag(TopOf(G::kTurned), game->Layout().NextCardPlace(game->Cards(), G::WastePile(2)));
    ASSERT_TRUE(CardsOf(G::kTurned).empty());
    game->Undo();
    EXPECT_EQ(Piles(), turned);
    // Each undo costs kUndoPenalty points, and the score had no other points.
    EXPECT_EQ(game->Score(), -kUndoPenalty);
    game->Undo();
    // The second undo takes the turned card back, so the stock holds all 48 again.
    EXPECT_EQ(game->Cards().At(G::kStock).Count(), 48);
    EXPECT_EQ(game->UndoCount(), 0) << "a turn and a drag: two steps";
}

TEST_F(CalculationTest, FourKingsRedealsTwiceThenItsEmptyStockDoesNothing) {
    // Turned off so that play can go on after the stock runs out.
    services.autoGameOver = false;
    Start(kFourKings);
    for (int pass = 0; pass < 3; ++pass) {
        while (game->Cards().At(G::kStock).Count() > 0) ClickStock();
        // After a pass the 44 stock cards and foundation 0's starting card add up to 45.
        EXPECT_EQ(game->Cards().At(G::kTurned).Count() + game->Cards().At(G::FoundationPile(0)).Count(), 45);
        // Only the first two passes end with a redeal. Each refills the stock to 44 and plays the
        // shuffle sound.
        if (pass < 2) {
            ClickStock();
            EXPECT_EQ(game->Cards().At(G::kStock).Count(), 44) << pass;
            EXPECT_EQ(services.sounds.back(), "shuffle.wav");
        }
    }
    const std::string piles = Piles();
    const std::size_t sounds = services.sounds.size();
    const int undoSteps = game->UndoCount();
    // With both redeals used, a click on the empty stock changes no pile, plays no sound and adds
    // no undo step.
    ClickStock();
    EXPECT_EQ(Piles(), piles);
    EXPECT_EQ(services.sounds.size(), sounds);
    EXPECT_EQ(game->UndoCount(), undoSteps);
}

TEST_F(CalculationTest, FourKingsEndsBlockedOnceItsRedealsAreUsed) {
    Start(kFourKings);
    // One waste card that fits nowhere (the foundations want 3, 6, 9, Q),
    // the stock empty, redeals used.
    Table table = Arranged({{G::FoundationPile(0), Up({C(kDiamonds, kTwo)})},
                            {G::FoundationPile(1), Up({C(kDiamonds, kFour)})},
                            {G::FoundationPile(2), Up({C(kDiamonds, kSix)})},
                            {G::FoundationPile(3), Up({C(kDiamonds, kEight)})},
                            {G::kTurned, Up({C(kClubs, kTwo)})}},
                           G::MarkerPile(0));
    // Marks both redeals as used, so the empty stock cannot help.
    table.Counters().recyclesUsed = 2;
    SetTable(table);
    // The Two of Clubs fits no foundation and nothing else can move, so the deal is over and lost.
    EXPECT_TRUE(game->IsFinished());
    EXPECT_FALSE(game->IsWon());
}

TEST_F(CalculationTest, BuildingTheLastCardWinsAndEndsTheDeal) {
    Start(kFourKings);
    // Foundation 0 lacks only its King; everything else is built.
    std::vector<Card> byOnes{C(kClubs, kTwo)};
    // Ranks Three through Queen follow the Two, so the turned King is the one card still due.
    for (int rank = kThree; rank < K; ++rank) byOnes.push_back(C(kDiamonds, rank));
    Arrange({{G::FoundationPile(0), Up(byOnes)}, {G::kTurned, Up({C(kHearts, K)})}}, G::FoundationPile(3));
    EXPECT_FALSE(game->IsFinished());
    // The King is the last card, so building it ends the deal as won.
    Drag(TopOf(G::kTurned), TopOf(G::FoundationPile(0)));
    EXPECT_TRUE(game->IsFinished());
    EXPECT_TRUE(game->IsWon());
    ExpectEveryCardOnce();
}

}  // namespace
}  // namespace quillon::test
