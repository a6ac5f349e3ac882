// Joker Klondike and Joker Canfield: the joker in the deal, the chooser and
// what the joker stands for, building on it, the real card taking its place,
// undo, declining, the end of a deal, and the joker kept off the tableau.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/joker.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

constexpr int kJokerCanfield = 28, kJokerKlondike = 29;
constexpr int kTwo = 0, kThree = 1, kFour = 2, kFive = 3, kSix = 4, kSeven = 5, kJack = 9, kQueen = 10, kKing = 11, kAce = 12;
constexpr Card kJoker{kJokerSuit, kRankJoker};

// A foundation's cards of one suit from `from` up to `to`.
std::vector<Card> SuitRun(int suit, int from, int to) {
    std::vector<Card> run;
    for (int rank = from;; rank = (rank + 1) % 13) {
        run.push_back({suit, rank});
        if (rank == to) return run;
    }
}

template <class Game>
class JokerFixture : public StoreGameFixture<Game> {
protected:
    using Fixture = StoreGameFixture<Game>;
    using Fixture::game;

    const Pile& At(int pile) const { return game->Cards().At(pile); }
    Point PlaceOf(int pile) const { return game->Layout().NextCardPlace(game->Cards(), pile); }
    void DragTop(int from, int to) { Fixture::Drag(Fixture::TopOf(from), PlaceOf(to)); }
    // Every card of the pack and the joker lie in exactly one pile.
    void ExpectPackAndJoker() const {
        std::vector<Card> cards = game->Cards().SortedCards();
        EXPECT_EQ(cards.size(), 53u);
        EXPECT_EQ(std::count(cards.begin(), cards.end(), kJoker), 1);
        EXPECT_EQ(std::adjacent_find(cards.begin(), cards.end()), cards.end());
    }
    std::vector<Card> Offered() const {
        return this->services.cardChoosers.empty() ? std::vector<Card>{} : this->services.cardChoosers.back().second;
    }
};

class JokerKlondikeTest : public JokerFixture<JokerKlondikeGame> {
protected:
    // Foundations from the Ace, the joker on the waste.
    void Start(const std::vector<std::pair<int, int>>& options = {{kStartCard, kAce}}) {
        StartWith(kJokerKlondike, JokerKlondikeRuleOptions(), options);
    }
    int Waste() const { return game->WastePile(); }
    int Foundation(int f) const { return game->FoundationPile(f); }
    int Column(int c) const { return game->ColumnPile(c); }
    int Stock() const { return game->StockPile(); }
};

TEST_F(JokerKlondikeTest, DealsOnePackAndTheJokerWithKlondikesOptionsUnderItsOwnName) {
    Start({});
    ExpectPackAndJoker();
    EXPECT_EQ(game->Option(kStartCard), kStartCardFromDeck) << "the start card is the deck's next by default";
    EXPECT_EQ(game->Option(kCardsDealt), 3);
    EXPECT_EQ(JokerKlondikeRuleOptions().keyName, "Joker Klondike");
    EXPECT_EQ(JokerKlondikeRuleOptions().Find("DontShowAgain")->caption,
              "&Don't show Joker Klondike Settings at start again");
    EXPECT_DOUBLE_EQ(game->GetRuleFactor(), 1.5);
}

TEST_F(JokerKlondikeTest, AStoredRecycleCountWithoutItsButtonPlaysAsTheNearest) {
    Start({{kRecycles, 7}});
    EXPECT_EQ(game->Option(kRecycles), 4);
    Start({{kRecycles, 60000}});
    EXPECT_EQ(game->Option(kRecycles), kInfiniteRecycles);
}

// With the start card from the deck, a joker drawn first stands for a card
// of the rank the player picks; declined, the stock's next card gives it.
TEST_F(JokerKlondikeTest, AJokerDrawnAsStartCardStandsForTheRankChosen) {
    for (const std::optional<int> choice : {std::optional<int>(kFive), std::optional<int>()}) {
        services.cardChoice = choice;
        bool jokerFirst = false;
        for (int deal = 0; deal < 400 && !jokerFirst; ++deal) {
            services.now += 1;
            Start({});
            jokerFirst = CardsOf(Foundation(0)) == std::vector<Card>{kJoker};
        }
        ASSERT_TRUE(jokerFirst);
        ASSERT_EQ(Offered().size(), 13u);
        EXPECT_EQ(Offered().front(), (Card{kHearts, kTwo}));
        EXPECT_EQ(Offered().back(), (Card{kHearts, kAce}));
        const int rank = choice ? *choice : At(Stock()).Top().rank;
        EXPECT_EQ(game->StartRank(), rank);
        EXPECT_EQ(game->StandIn(), (Card{kHearts, rank}));
        EXPECT_EQ(game->StatusLeft(), "Joker: " + std::string(RankName(rank)) + " of Hearts");
    }
}

TEST_F(JokerKlondikeTest, FilledInFoundationsTakeTheFirstRealCardsRankWithoutDrawingIt) {
    for (int deal = 0; deal < 60; ++deal) {
        services.now += 1;
        Start({{kStartCard, kStartCardFromDeck}, {kFilledIn, 1}});
        ExpectPackAndJoker();
        for (int f = 0; f < 4; ++f) EXPECT_EQ(CardsOf(Foundation(f)), (std::vector<Card>{{f, game->StartRank()}}));
        EXPECT_TRUE(services.cardChoosers.empty());
    }
}

// The chooser lists the next card of each foundation and a start card of an
// unused suit for each empty one; the joker lies where its card goes and
// scores nothing; one Undo takes the whole move back.
TEST_F(JokerKlondikeTest, TheJokerLaidOnAFoundationStandsForTheCardChosen) {
    Start();
    Arrange({{Waste(), Up({kJoker})}, {Foundation(0), Up(SuitRun(kClubs, kAce, kTwo))}}, Stock());
    services.cardChoice = 0;
    DragTop(Waste(), Foundation(2));
    ASSERT_EQ(services.cardChoosers.size(), 1u);
    EXPECT_EQ(Offered(), (std::vector<Card>{{kClubs, kThree}, {kHearts, kAce}, {kDiamonds, kAce}, {kSpades, kAce}}));
    EXPECT_EQ(CardsOf(Foundation(0)), (std::vector<Card>{{kClubs, kAce}, {kClubs, kTwo}, kJoker}));
    EXPECT_TRUE(At(Foundation(2)).Empty());
    EXPECT_EQ(game->StandIn(), (Card{kClubs, kThree}));
    EXPECT_EQ(game->Score(), 0);
    EXPECT_EQ(game->UndoCount(), 1);
    EXPECT_FALSE(game->IsPaused()) << "the clock runs again once the chooser has closed";

    game->Undo();
    EXPECT_EQ(CardsOf(Waste()), std::vector<Card>{kJoker});
    EXPECT_EQ(game->StandIn(), kNoCard);
    EXPECT_EQ(game->StatusLeft(), "");
}

// The foundation builds on from the joker's card; the real card takes the
// joker's place beneath what was built on it, and the joker goes to the
// waste to be placed again. Undo brings the joker back in its place.
TEST_F(JokerKlondikeTest, TheRealCardTakesTheJokersPlaceAndTheJokerIsPlacedAgain) {
    Start();
    Arrange({{Foundation(0), Up(SuitRun(kClubs, kAce, kTwo))},
             {Foundation(1), Up(SuitRun(kHearts, kAce, kTwo))},
             {Waste(), Up({{kClubs, kThree}, {kClubs, kFour}, kJoker})}},
            Stock());
    services.cardChoice = 0;  // the Three of Clubs
    DragTop(Waste(), Foundation(0));
    EXPECT_EQ(game->StandIn(), (Card{kClubs, kThree}));
    DragTop(Waste(), Foundation(0));  // the Four builds on the joker
    EXPECT_EQ(At(Foundation(0)).Top(), (Card{kClubs, kFour}));
    const int score = game->Score();

    services.cardChoice = 1;  // the Three of Hearts
    DragTop(Waste(), Foundation(0));
    EXPECT_EQ(CardsOf(Foundation(0)), SuitRun(kClubs, kAce, kFour));
    EXPECT_EQ(Offered(), (std::vector<Card>{{kClubs, kFive}, {kHearts, kThree}, {kDiamonds, kAce}, {kSpades, kAce}}));
    EXPECT_EQ(CardsOf(Foundation(1)), (std::vector<Card>{{kHearts, kAce}, {kHearts, kTwo}, kJoker}));
    EXPECT_EQ(game->StandIn(), (Card{kHearts, kThree}));
    EXPECT_EQ(game->Score(), score + kFoundationPoints) << "the real card scores as ever, the joker nothing";
    ExpectPackAndJoker();

    game->Undo();
    EXPECT_EQ(CardsOf(Foundation(0)), (std::vector<Card>{{kClubs, kAce}, {kClubs, kTwo}, kJoker, {kClubs, kFour}}));
    EXPECT_EQ(CardsOf(Waste()), (std::vector<Card>{{kClubs, kThree}}));
    EXPECT_EQ(game->StandIn(), (Card{kClubs, kThree}));
    DragTop(Waste(), Foundation(0));
    EXPECT_EQ(CardsOf(Foundation(0)), SuitRun(kClubs, kAce, kFour)) << "the stand-in came back with Undo";
}

// Declined, a joker taken from a column goes back there; a joker waiting on
// the waste stays there, and the chooser stays shut until the table changes.
TEST_F(JokerKlondikeTest, DecliningPutsTheJokerBackAndTheChooserWaitsForAChange) {
    Start();
    Arrange({{Foundation(0), Up(SuitRun(kClubs, kAce, kTwo))},
             {Column(0), Up({{kDiamonds, kKing}, kJoker})},
             {Waste(), Up({{kClubs, kFour}, {kClubs, kThree}})}},
            Stock());
    services.cardChoice.reset();
    DragTop(Column(0), Foundation(1));
    EXPECT_EQ(services.cardChoosers.size(), 1u);
    EXPECT_EQ(At(Column(0)).Top(), kJoker) << "back on its column";
    EXPECT_EQ(game->StandIn(), kNoCard);
    EXPECT_EQ(game->UndoCount(), 0) << "a move that changed nothing is no undo step";
    EXPECT_EQ(game->Score(), 0);

    services.cardChoice = 0;  // the Three of Clubs
    game->OnDoubleClick(TopOf(Column(0)).x + 5, TopOf(Column(0)).y + 5);
    game->OnMouseUp(TopOf(Column(0)).x + 5, TopOf(Column(0)).y + 5);
    EXPECT_EQ(game->StandIn(), (Card{kClubs, kThree}));
    EXPECT_EQ(At(Column(0)).Top(), (Card{kDiamonds, kKing}));

    // The Three arrives: the joker waits on the waste; declined, it stays
    // there until the table changes.
    services.cardChoice.reset();
    DragTop(Waste(), Foundation(0));
    EXPECT_EQ(At(Waste()).Top(), kJoker);
    const std::size_t shown = services.cardChoosers.size();
    game->OnMouseDown(TopOf(Waste()).x + 5, TopOf(Waste()).y + 5);
    game->OnMouseUp(TopOf(Waste()).x + 5, TopOf(Waste()).y + 5);
    EXPECT_EQ(services.cardChoosers.size(), shown) << "a release where it was taken up is no move";
    ClickStock();
    EXPECT_EQ(services.cardChoosers.size(), shown) << "a stock turn is no drop";
}

// A start card starts no second foundation of the suit the joker stands
// for; it goes where the joker lies.
TEST_F(JokerKlondikeTest, TheJokersSuitStartsNoOtherFoundation) {
    Start();
    Arrange({{Waste(), Up({{kHearts, kAce}, kJoker})}}, Stock());
    services.cardChoice = 0;  // the Ace of Hearts on the first foundation
    DragTop(Waste(), Foundation(0));
    ASSERT_EQ(game->StandIn(), (Card{kHearts, kAce}));
    services.cardChoice.reset();
    DragTop(Waste(), Foundation(1));
    EXPECT_TRUE(At(Foundation(1)).Empty());
    DragTop(Waste(), Foundation(0));
    EXPECT_EQ(CardsOf(Foundation(0)), (std::vector<Card>{{kHearts, kAce}}));
}

// The joker never goes to the tableau, and nothing is built on it there.
TEST_F(JokerKlondikeTest, TheJokerStaysOffTheTableau) {
    Start({{kStartCard, kAce}, {kTableauStart, 0}});
    Arrange({{Waste(), Up({kJoker})}, {Column(0), Up({{kHearts, kThree}})}, {Column(1), Up({{kClubs, kTwo}})}},
            Stock());
    DragTop(Waste(), Column(0));
    DragTop(Waste(), Column(2));
    EXPECT_EQ(CardsOf(Waste()), std::vector<Card>{kJoker});
    EXPECT_TRUE(game->HasMoveLeft(game->Cards())) << "a joker off the foundations is always playable";
}

// With every other card home there is nothing to choose: the joker goes home
// standing for no card and the deal is won.
TEST_F(JokerKlondikeTest, TheLastRealCardSendsTheJokerHomeAndWins) {
    Start();
    Arrange({{Foundation(0), Up(SuitRun(kClubs, kAce, kKing))},
             {Foundation(1), Up(SuitRun(kDiamonds, kAce, kKing))},
             {Foundation(2), Up(SuitRun(kSpades, kAce, kKing))},
             {Foundation(3), Up(SuitRun(kHearts, kAce, kQueen))},
             {Waste(), Up({{kHearts, kKing}, kJoker})}},
            Stock());
    services.cardChoice = 0;
    DragTop(Waste(), Foundation(3));
    EXPECT_EQ(Offered(), (std::vector<Card>{{kHearts, kKing}}));
    EXPECT_FALSE(game->IsFinished());
    DragTop(Waste(), Foundation(3));
    EXPECT_EQ(services.cardChoosers.size(), 1u) << "nothing left to choose";
    EXPECT_EQ(game->StandIn(), kNoCard);
    EXPECT_EQ(At(Foundation(3)).Top(), (Card{kHearts, kKing}));
    EXPECT_EQ(At(Foundation(0)).Top(), kJoker);
    EXPECT_TRUE(game->IsFinished());
    EXPECT_TRUE(game->IsWon());
}

class JokerCanfieldTest : public JokerFixture<JokerCanfieldGame> {
protected:
    void Start() { StartWith(kJokerCanfield, JokerCanfieldRuleOptions(), {}); }
    static constexpr int kReserve = JokerCanfieldGame::kReservePile;
    static constexpr int kWaste = JokerCanfieldGame::kWastePile;
    static int Foundation(int f) { return JokerCanfieldGame::FoundationPile(f); }
    static int Column(int c) { return JokerCanfieldGame::ColumnPile(c); }
    int Stock() const { return game->StockPile(); }
};

TEST_F(JokerCanfieldTest, DealsCanfieldsTableWithTheJokerUnderItsOwnName) {
    Start();
    ExpectPackAndJoker();
    EXPECT_EQ(At(kReserve).Count(), 13);
    EXPECT_EQ(JokerCanfieldRuleOptions().keyName, "Joker Canfield");
    EXPECT_EQ(JokerCanfieldRuleOptions().Find("DontShowAgain")->caption,
              "&Don't show Joker Canfield Settings at start again");
    EXPECT_DOUBLE_EQ(game->GetRuleFactor(), 0.9);
}

// The joker dealt as the base card stands for a card of the rank chosen,
// which every foundation then starts with.
TEST_F(JokerCanfieldTest, AJokerDealtAsBaseCardStandsForTheRankChosen) {
    services.cardChoice = kKing;
    bool jokerFirst = false;
    for (int deal = 0; deal < 400 && !jokerFirst; ++deal) {
        services.now += 1;
        Start();
        jokerFirst = CardsOf(Foundation(0)) == std::vector<Card>{kJoker};
    }
    ASSERT_TRUE(jokerFirst);
    EXPECT_EQ(Offered().size(), 13u);
    EXPECT_EQ(JokerCanfieldGame::BaseRank(game->Cards()), kKing);
    EXPECT_EQ(game->StandIn(), (Card{kHearts, kKing}));
}

// No card of the base rank goes to the tableau, not even by the automatic
// fill from the reserve, which waits until that card has gone home.
TEST_F(JokerCanfieldTest, BaseRankCardsStayOffTheTableau) {
    Start();
    Arrange({{Foundation(0), Up({{kClubs, kFive}})},
             {kReserve, Up({{kSpades, kFive}})},
             {kWaste, Up({{kHearts, kFive}})},
             {Column(0), Up({{kSpades, kSix}})},
             {Column(1), Up({{kHearts, kSix}})}},
            Stock());
    DragTop(kWaste, Column(0));
    DragTop(kWaste, Column(2));
    EXPECT_EQ(At(kWaste).Count(), 1);
    DragTop(Column(1), Foundation(1));  // not a move: the Six needs its Five
    DragTop(Column(1), Column(2));      // an empty column, while the reserve holds cards: no
    EXPECT_TRUE(At(Column(2)).Empty());

    DragTop(kWaste, Foundation(1));
    DragTop(kReserve, Foundation(2));
    EXPECT_EQ(At(Foundation(2)).Top(), (Card{kSpades, kFive}));
    EXPECT_EQ(game->Score(), 2 * kFoundationPoints);
}

// The real card takes the joker's place; the joker waits on the reserve
// and is offered again.
TEST_F(JokerCanfieldTest, TheRealCardSendsTheJokerToTheReserveToBePlacedAgain) {
    Start();
    Arrange({{Foundation(0), Up({{kClubs, kFive}})},
             {kReserve, Up({{kDiamonds, kSix}, kJoker})},
             {Column(0), Up({{kClubs, kSeven}})},
             {Column(1), Up({{kSpades, kKing}})},
             {Column(2), Up({{kHearts, kKing}})},
             {Column(3), Up({{kSpades, kQueen}})},
             {kWaste, Up({{kClubs, kSix}})}},
            Stock());
    services.cardChoice = 0;  // the Six of Clubs
    DragTop(kReserve, Foundation(3));
    EXPECT_EQ(Offered(), (std::vector<Card>{{kClubs, kSix}, {kHearts, kFive}, {kDiamonds, kFive}, {kSpades, kFive}}));
    EXPECT_EQ(CardsOf(Foundation(0)), (std::vector<Card>{{kClubs, kFive}, kJoker}));
    DragTop(Column(0), Foundation(0));
    EXPECT_EQ(At(Column(0)).Top(), (Card{kDiamonds, kSix})) << "the reserve fills the emptied column";

    services.cardChoice.reset();
    DragTop(kWaste, Foundation(0));
    EXPECT_EQ(CardsOf(Foundation(0)), SuitRun(kClubs, kFive, kSeven));
    EXPECT_EQ(CardsOf(kReserve), std::vector<Card>{kJoker});
    EXPECT_EQ(game->StandIn(), kNoCard);
    EXPECT_FALSE(game->IsFinished());
    ExpectPackAndJoker();
}

// A blocked deal ends unless the joker can still be played: it can from the
// waste, not from under the reserve's top card.
TEST_F(JokerCanfieldTest, AJokerUnderTheReserveTopKeepsNoDealGoing) {
    Start();
    const std::vector<std::pair<int, std::vector<TableCard>>> home = {
        {Foundation(0), Up(SuitRun(kClubs, kFive, kFour))},   {Foundation(1), Up(SuitRun(kDiamonds, kFive, kFour))},
        {Foundation(2), Up(SuitRun(kSpades, kFive, kFour))},  {Foundation(3), Up(SuitRun(kHearts, kFive, kJack))},
        {Column(0), Up({{kHearts, kAce}})},                   {Column(1), Up({{kHearts, kTwo}})},
        {Column(2), Up({{kHearts, kThree}})},                 {Column(3), Up({{kHearts, kFour}})}};
    for (const bool underReserve : {true, false}) {
        SCOPED_TRACE(underReserve);
        auto piles = home;
        if (underReserve) {
            piles.push_back({kReserve, {{{kHearts, kQueen}, false}, {kJoker, false}, {{kHearts, kKing}, true}}});
        } else {
            piles.push_back({kReserve, {{{kHearts, kQueen}, false}, {{kHearts, kKing}, true}}});
            piles.push_back({kWaste, Up({kJoker})});
        }
        Arrange(piles, Stock());
        EXPECT_EQ(game->IsFinished(), underReserve);
    }
}

}  // namespace
}  // namespace quillon::test
