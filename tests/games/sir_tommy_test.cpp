// Sir Tommy and Puss In Corner: the deal, turning and placing, when the
// foundations are open, what they take, Puss In Corner's one redeal, undo,
// and the end of a deal.
#include <gtest/gtest.h>

#include "games/sir_tommy.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

using G = SirTommyGame;
// Rank codes start at zero for the Two, so the Five is 3; K and A are short names for the King and
// Ace codes.
constexpr int kTwo = 0, kThree = 1, kFour = 2, kFive = 3, K = kRankKing, A = kRankAce;

// Tests call Start for a fresh deal of the chosen variant and then mostly replace its table with
// ArrangeTommy, so what they check is the arranged layout, not the shuffle.
class SirTommyTest : public StoreGameFixture<SirTommyGame> {
protected:
    void Start(int id) { StartWith(id, {}, {}); }

    // Waste piles holding the listed cards, the foundations `foundations`,
    // the card `waiting` waiting (when given) and the stock `stock` in
    // drawing order; every other card lies under the last foundation.
    void ArrangeTommy(std::vector<std::vector<Card>> waste, std::vector<std::vector<Card>> foundations,
                      std::vector<Card> stock, std::optional<Card> waiting = std::nullopt) {
        std::vector<std::pair<int, std::vector<TableCard>>> piles;
        // Waste pile k gets the k-th list, bottom card first, all face up.
        for (std::size_t k = 0; k < waste.size(); ++k) piles.push_back({G::WastePile(static_cast<int>(k)), Up(waste[k])});
        for (std::size_t f = 0; f < foundations.size(); ++f) {
            piles.push_back({G::FoundationPile(static_cast<int>(f)), Up(foundations[f])});
        }
        // The stock list is given in drawing order, so it is reversed before being laid face down.
        // The first listed card is then the one the next stock click turns, as the Two of Hearts
        // shows in the second test.
        piles.push_back({G::kStock, Down({stock.rbegin(), stock.rend()})});
        if (waiting) piles.push_back({G::kWaiting, Up({*waiting})});
        // Naming FoundationPile(3) as the pile for the leftovers keeps the whole deck on the
        // table, which ExpectEveryCardOnce relies on.
        Arrange(piles, G::FoundationPile(3));
    }

    std::vector<Card> Waste(int k) const { return CardsOf(G::WastePile(k)); }
    std::vector<Card> Foundation(int f) const { return CardsOf(G::FoundationPile(f)); }
    void PressWaste(int k) { Click(TopOf(G::WastePile(k))); }
    // Drags the waiting card onto waste pile `k`.
    void Place(int k) { Drag(G::kWaitingPlace, game->Layout().NextCardPlace(game->Cards(), G::WastePile(k))); }
};

TEST_F(SirTommyTest, DealLaysOneCardOnEachWastePile) {
    struct Case {
        int id;
        int stock;
        bool acesOnFoundations;
    };
    // Sir Tommy's stock is 52 less the four dealt waste cards, 48. Puss In Corner also takes the
    // four Aces out to the foundations, leaving 44.
    for (const Case c : {Case{G::kSirTommy, 48, false}, Case{G::kPussInCorner, 44, true}}) {
        SCOPED_TRACE(c.id);
        Start(c.id);
        EXPECT_EQ(game->Cards().At(G::kStock).Count(), c.stock);
        for (int k = 0; k < G::kPiles; ++k) {
            EXPECT_EQ(Waste(k).size(), 1u);
            // Foundation k holds the Ace of suit k, so in Puss In Corner the Aces lie in suit
            // order.
            const std::vector<Card> expected = c.acesOnFoundations ? std::vector<Card>{C(k, A)} : std::vector<Card>{};
            EXPECT_EQ(Foundation(k), expected);
        }
        EXPECT_TRUE(game->Cards().At(G::kWaiting).Empty());
        EXPECT_EQ(game->UndoCount(), 0);
        EXPECT_DOUBLE_EQ(game->GetRuleFactor(), 1.0);
        ExpectEveryCardOnce();
    }
    // The loop ends on Puss In Corner, so the name read here is that variant's.
    EXPECT_EQ(game->GetName(), "Puss In Corner");
}

TEST_F(SirTommyTest, ATurnedCardWaitsUntilItIsPlacedOnAnyWastePile) {
    Start(G::kSirTommy);
    // Two waste piles hold one card each and two are empty; the stock turns the Two of Hearts
    // first, then the Three.
    ArrangeTommy({{C(kClubs, K)}, {C(kClubs, kFive)}, {}, {}}, {}, {C(kHearts, kTwo), C(kHearts, kThree)});
    ClickStock();
    EXPECT_EQ(CardsOf(G::kWaiting), std::vector<Card>{C(kHearts, kTwo)});
    EXPECT_EQ(services.sounds.back(), "flip.wav");

    // While a card waits, a second stock click turns nothing and adds no undo step.
    ClickStock();
    EXPECT_EQ(CardsOf(G::kWaiting), std::vector<Card>{C(kHearts, kTwo)}) << "a second turn waits for the placing";
    EXPECT_EQ(game->UndoCount(), 1);

    // A drop off the waste piles sends it back; any pile takes it.
    Drag(G::kWaitingPlace, G::FoundationPlace(0));
    EXPECT_EQ(CardsOf(G::kWaiting), std::vector<Card>{C(kHearts, kTwo)});
    // The Two lands on the King of Clubs, so a waste pile takes a card of any rank or suit.
    Place(0);
    EXPECT_TRUE(CardsOf(G::kWaiting).empty());
    EXPECT_EQ(Waste(0), (std::vector<Card>{C(kClubs, K), C(kHearts, kTwo)}));
    EXPECT_EQ(game->UndoCount(), 2) << "one step per turn and per placing";
    ExpectEveryCardOnce();
}

TEST_F(SirTommyTest, FoundationsOpenBeforeTheFirstTurnAndAfterEveryFourthPlacedCard) {
    Start(G::kSirTommy);
    const std::vector<Card> stock = {C(kClubs, kTwo), C(kClubs, kThree), C(kClubs, kFour), C(kClubs, kFive),
                                     C(kHearts, kTwo), C(kHearts, kThree), C(kHearts, kFour), C(kHearts, kFive)};
    // Each waste pile holds one Ace, and the eight stock cards are enough for two batches of four
    // placings.
    ArrangeTommy({{C(kSpades, A)}, {C(kDiamonds, A)}, {C(kHearts, A)}, {C(kClubs, A)}}, {}, stock);
    // Before any card is turned the foundations are open, so the Ace of Spades goes home for 10
    // points.
    PressWaste(0);
    EXPECT_EQ(Foundation(0), std::vector<Card>{C(kSpades, A)});
    EXPECT_EQ(game->Score(), 10);
    EXPECT_EQ(services.sounds.back(), "pair.wav");

    for (int placed = 1; placed <= 4; ++placed) {
        ClickStock();
        // Clearing the sounds leaves only what the refused press below plays.
        services.sounds.clear();
        PressWaste(1);
        EXPECT_EQ(Waste(1).front(), C(kDiamonds, A)) << "closed after a turn, placed " << placed;
        EXPECT_EQ(services.sounds, std::vector<std::string>{"invalid.wav"});
        Place(0);
        // After the first, second and third placing the foundations stay closed; only the fourth
        // reopens them.
        if (placed < 4) {
            PressWaste(1);
            EXPECT_EQ(Waste(1).size(), 1u) << "still closed after " << placed << " placed";
        }
    }
    PressWaste(1);
    EXPECT_TRUE(Waste(1).empty()) << "open again after the fourth";
    EXPECT_EQ(Foundation(1), std::vector<Card>{C(kDiamonds, A)});
}

TEST_F(SirTommyTest, WhatAFoundationTakes) {
    struct Case {
        int id;
        Card top, card;
        bool fits;
    };
    // Sir Tommy builds up in rank whatever the suit and does not go from King to Ace. In Puss In
    // Corner the cases that fit pair suits of one colour: the red Five goes on the red Four of
    // Diamonds but not on the Four of Clubs.
    const Case cases[] = {
        {G::kSirTommy, {}, C(kHearts, A), true},
        {G::kSirTommy, {}, C(kHearts, kTwo), false},
        {G::kSirTommy, C(kClubs, kFour), C(kHearts, kFive), true},
        {G::kSirTommy, C(kClubs, kFour), C(kHearts, K), false},
        {G::kSirTommy, C(kClubs, A), C(kClubs, kTwo), true},
        {G::kSirTommy, C(kClubs, K), C(kClubs, A), false},
        {G::kPussInCorner, C(kClubs, kFour), C(kHearts, kFive), false},
        {G::kPussInCorner, C(kDiamonds, kFour), C(kHearts, kFive), true},
        {G::kPussInCorner, C(kSpades, A), C(kClubs, kTwo), true},
    };
    for (const Case& c : cases) {
        // The cases carry no names, so the trace shows the index of the failing one.
        SCOPED_TRACE(&c - cases);
        Start(c.id);
        EXPECT_EQ(game->Fits(c.card, c.top), c.fits);
    }
}

TEST_F(SirTommyTest, APressPlaysToTheFirstFoundationTheCardFits) {
    Start(G::kSirTommy);
    // The Two of Hearts fits both the Club Ace on foundation 1 and the Spade Ace on foundation 2.
    // The King on foundation 0 takes neither card, so the first fitting foundation is 1.
    ArrangeTommy({{C(kHearts, kThree), C(kHearts, kTwo)}}, {{C(kClubs, K)}, {C(kClubs, A)}, {C(kSpades, A)}}, {});
    // The press and the double-click of a quick second press move one card.
    DoubleClick(TopOf(G::WastePile(0)));
    EXPECT_EQ(Foundation(1), (std::vector<Card>{C(kClubs, A), C(kHearts, kTwo)}));
    EXPECT_EQ(Waste(0), std::vector<Card>{C(kHearts, kThree)});
    PressWaste(0);
    EXPECT_EQ(Foundation(1).back(), C(kHearts, kThree));
    // Two cards were played at 10 points each, and each press is one undo step.
    EXPECT_EQ(game->Score(), 20);
    EXPECT_EQ(game->UndoCount(), 2);
}

TEST_F(SirTommyTest, PussInCornerGathersTheWastePilesOnceIntoTheStock) {
    Start(G::kPussInCorner);
    // Three waste piles hold five cards in all and the stock is empty, so the next stock click can
    // only gather.
    ArrangeTommy({{C(kClubs, kFive), C(kClubs, kFour)}, {C(kHearts, kFive)}, {}, {C(kSpades, kFive), C(kSpades, kFour)}},
                 {{C(kClubs, A)}, {C(kDiamonds, A)}, {C(kSpades, A)}, {C(kHearts, A)}}, {});
    EXPECT_FALSE(game->IsFinished()) << "the redeal is still a move";
    services.sounds.clear();
    ClickStock();
    EXPECT_EQ(services.sounds, std::vector<std::string>{"shuffle.wav"});
    EXPECT_EQ(game->UndoCount(), 1);
    for (int k = 0; k < G::kPiles; ++k) EXPECT_TRUE(Waste(k).empty());
    // Pile 3 comes back first, each pile from its top down.
    const std::vector<Card> drawingOrder = {C(kSpades, kFour), C(kSpades, kFive), C(kHearts, kFive), C(kClubs, kFour),
                                            C(kClubs, kFive)};
    const std::vector<Card> stock = CardsOf(G::kStock);
    // The stock's stored order is the reverse of drawing order, as in ArrangeTommy, so it is
    // reversed before comparing.
    EXPECT_EQ(std::vector<Card>(stock.rbegin(), stock.rend()), drawingOrder);
    ClickStock();
    EXPECT_EQ(CardsOf(G::kWaiting), std::vector<Card>{C(kSpades, kFour)});

    // Only once: with the stock turned and placed again, no second redeal.
    Place(0);
    // After the Four of Spades goes on waste 0, four more turns and placings use up the other
    // gathered cards, leaving the stock empty a second time.
    for (int i = 0; i < 4; ++i) {
        ClickStock();
        Place(i);
    }
    const int steps = game->UndoCount();
    // With the redeal used, the click on the empty stock adds no step and the deal is over.
    ClickStock();
    EXPECT_EQ(game->UndoCount(), steps);
    EXPECT_TRUE(game->IsFinished());
    EXPECT_FALSE(game->IsWon());
}

TEST_F(SirTommyTest, TheLastTurnedCardIsPlacedBeforeTheDealCanEnd) {
    Start(G::kSirTommy);
    // The Two goes home only once it is placed and the batch is complete.
    ArrangeTommy({{C(kClubs, kFive)}, {C(kHearts, kFive)}, {C(kSpades, kFive)}, {C(kDiamonds, kFive)}},
                 {{C(kClubs, A)}}, {C(kHearts, kTwo)});
    ClickStock();
    EXPECT_FALSE(game->IsFinished()) << "a waiting card can still be placed";
    // A drop 30 to the right of the waiting place hits no waste pile, so the card goes back to
    // wait.
    Drag(G::kWaitingPlace, {G::kWaitingPlace.x + 30, G::kWaitingPlace.y});
    EXPECT_FALSE(game->IsFinished()) << "a card put back still waits";
    // Only one card is placed, yet foundation play opens because the stock is empty.
    Place(2);
    EXPECT_FALSE(game->IsFinished()) << "foundation play opens with the last card";
    PressWaste(2);
    EXPECT_EQ(Foundation(0).back(), C(kHearts, kTwo));
    EXPECT_TRUE(game->IsFinished());
    EXPECT_FALSE(game->IsWon());
}

TEST_F(SirTommyTest, UndoTakesBackOneActionForFivePointsAndNothingMovesOnceTheDealIsOver) {
    Start(G::kSirTommy);
    ArrangeTommy({{C(kClubs, A)}, {C(kHearts, kFive)}}, {},
                 {C(kHearts, kTwo), C(kHearts, kThree), C(kHearts, kFour), C(kHearts, K)});
    PressWaste(0);
    ASSERT_EQ(game->Score(), 10);
    const std::string before = Piles();
    ClickStock();
    Place(1);
    // The first undo takes back only the placing, so the Two waits again.
    game->Undo();
    EXPECT_EQ(CardsOf(G::kWaiting), std::vector<Card>{C(kHearts, kTwo)});
    game->Undo();
    EXPECT_EQ(Piles(), before);
    EXPECT_EQ(game->Score(), 10 - 5) << "the score before the turn, less five for the undo";

    game->SetPendingCommand(kCommandGiveUp);
    game->ProcessInput();
    ASSERT_TRUE(game->IsFinished());
    const std::string over = Piles();
    // With the deal given up, neither a stock click nor a waste press changes the piles.
    ClickStock();
    PressWaste(1);
    EXPECT_EQ(Piles(), over);
    EXPECT_FALSE(game->IsWon());
}

}  // namespace
}  // namespace quillon::test
