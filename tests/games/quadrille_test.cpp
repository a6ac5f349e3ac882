// Quadrille: the start with or without the twelve cards filled in, the two
// rings of foundations and the Queens' place, the stock and its recycles,
// scores, undo and the end of a deal.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/quadrille.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

constexpr int kQuadrille = 45;
constexpr int kTwo = 0, kFour = 2, kFive = 3, kSix = 4, kSeven = 5, kQueen = 10;

using Game = QuadrilleGame;

class QuadrilleTest : public StoreGameFixture<QuadrilleGame> {
protected:
    void Start(const std::vector<std::pair<QuadrilleOption, int>>& options = {}) {
        std::vector<std::pair<int, int>> values(options.begin(), options.end());
        StartWith(kQuadrille, QuadrilleRuleOptions(), values);
    }
    const Pile& At(int pile) const { return game->Cards().At(pile); }
    // The listed piles as given; every other card in the stock, or with
    // `rest` elsewhere.
    void Lay(const std::vector<std::pair<int, std::vector<Card>>>& piles, int rest = Game::kStockPile) {
        std::vector<std::pair<int, std::vector<TableCard>>> up;
        for (const auto& [pile, cards] : piles) up.push_back({pile, Up(cards)});
        Arrange(up, rest);
    }
};

TEST_F(QuadrilleTest, EveryCardStartsInTheStockUnlessTheFoundationsAreFilledIn) {
    Start();
    EXPECT_EQ(At(Game::kStockPile).Count(), 52);
    Start({{kQuadrilleFilledIn, 1}});
    EXPECT_EQ(At(Game::kStockPile).Count(), 40);
    EXPECT_EQ(CardsOf(Game::kQueensPile),
              (std::vector<Card>{C(kHearts, kQueen), C(kSpades, kQueen), C(kClubs, kQueen), C(kDiamonds, kQueen)}));
    for (int i = 0; i < Game::kFoundations; ++i) {
        const int suit = Game::kSuits[static_cast<std::size_t>(i)];
        EXPECT_EQ(CardsOf(Game::DownPile(i)), (std::vector<Card>{C(suit, kFive)}));
        EXPECT_EQ(CardsOf(Game::UpPile(i)), (std::vector<Card>{C(suit, kSix)}));
    }
    EXPECT_TRUE(At(Game::kWastePile).Empty()) << "no card is turned before the first click";
    ExpectEveryCardOnce();
}

// Down-foundation 1 and up-foundation 1 take Spades.
TEST_F(QuadrilleTest, EachPlaceTakesItsOwnCards) {
    struct Case {
        const char* name;
        int pile;
        std::vector<Card> below;  // what the pile holds
        Card moving;
        bool accepted;
    };
    const Case cases[] = {
        {"any Queen goes to the middle", Game::kQueensPile, {C(kHearts, kQueen)}, C(kClubs, kQueen), true},
        {"nothing else goes there", Game::kQueensPile, {}, C(kClubs, kRankJack), false},
        {"the Five starts its down-foundation", Game::DownPile(1), {}, C(kSpades, kFive), true},
        {"another suit's Five does not", Game::DownPile(1), {}, C(kClubs, kFive), false},
        {"a Six does not start a down-foundation", Game::DownPile(1), {}, C(kSpades, kSix), false},
        {"down one", Game::DownPile(1), {C(kSpades, kFive)}, C(kSpades, kFour), true},
        {"the Ace goes on the Two", Game::DownPile(1), {C(kSpades, kFive), C(kSpades, kFour), C(kSpades, 1), C(kSpades, kTwo)},
         C(kSpades, kRankAce), true},
        {"the King goes on the Ace", Game::DownPile(1), {C(kSpades, kRankAce)}, C(kSpades, kRankKing), true},
        {"no Queen on the King", Game::DownPile(1), {C(kSpades, kRankKing)}, C(kSpades, kQueen), false},
        {"the Six starts its up-foundation", Game::UpPile(1), {}, C(kSpades, kSix), true},
        {"up one", Game::UpPile(1), {C(kSpades, kSix)}, C(kSpades, kSeven), true},
        {"not down", Game::UpPile(1), {C(kSpades, kSeven)}, C(kSpades, kSix), false},
        {"no Queen on the Jack", Game::UpPile(1), {C(kSpades, kRankJack)}, C(kSpades, kQueen), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Lay({{c.pile, c.below}, {Game::kWastePile, {c.moving}}});
        Drag(TopOf(Game::kWastePile), game->Layout().NextCardPlace(game->Cards(), c.pile));
        EXPECT_EQ(At(c.pile).Top() == c.moving, c.accepted);
        EXPECT_EQ(game->Score(), c.accepted ? 5 : 0);
        EXPECT_TRUE(!c.accepted || services.sounds.back() == "foundation.wav");
        ExpectEveryCardOnce();
    }
}

// Only the waste's top card moves: a Queen once placed stays, and so do the
// foundations' cards.
TEST_F(QuadrilleTest, OnlyTheWasteTopCardIsEverPlayed) {
    Start();
    Lay({{Game::kQueensPile, {C(kHearts, kQueen)}},
         {Game::DownPile(0), {C(kHearts, kFive)}},
         {Game::kWastePile, {C(kHearts, kFour), C(kClubs, kQueen)}}});
    std::vector<Move> moves;
    game->ListMoves(game->Cards(), moves);
    ASSERT_FALSE(moves.empty());
    for (const Move& move : moves) {
        EXPECT_TRUE(move.kind != MoveKind::Move || (move.from == Game::kWastePile && move.count == 1));
    }
}

// Cards are turned as many at a time as the settings say; a turn back costs
// 5 points with its sound, and the recycles allowed are counted. Undo
// restores the fanned last turn with the waste.
TEST_F(QuadrilleTest, StockTurnsAndRecycles) {
    services.autoGameOver = false;  // the table below offers nothing to play
    Start({{kQuadrilleCardsDealt, 3}, {kQuadrilleRecycles, 1}});
    Arrange({{Game::kWastePile, Up({C(kClubs, kTwo)})}, {Game::kStockPile, Down({C(kClubs, kFour), C(kClubs, kSeven)})}},
            Game::kQueensPile);
    ClickStock();
    EXPECT_EQ(CardsOf(Game::kWastePile), (std::vector<Card>{C(kClubs, kTwo), C(kClubs, kSeven), C(kClubs, kFour)}));
    EXPECT_EQ(game->Cards().Counters().lastTurn, 2);
    EXPECT_EQ(services.sounds.back(), "flip.wav");
    game->Undo();
    EXPECT_EQ(game->Cards().Counters().lastTurn, 0) << "the fanned turn goes back with the cards";
    ClickStock();
    ClickStock();
    EXPECT_EQ(At(Game::kStockPile).Count(), 3);
    EXPECT_EQ(game->Cards().Counters().lastTurn, 0);
    EXPECT_EQ(services.sounds.back(), "shuffle.wav");
    EXPECT_EQ(game->Score(), -5 - 5) << "an undo and a recycle";
    ClickStock();
    ClickStock();
    EXPECT_EQ(At(Game::kWastePile).Count(), 3) << "no second recycle";
}

TEST_F(QuadrilleTest, OptionsAndTheirScoreFactor) {
    Start();
    EXPECT_EQ(store->QueryDword(RuleOptionKey("Quadrille"), "Recycles").value, 2u);
    EXPECT_DOUBLE_EQ(game->GetRuleFactor(), 1.0);
    Start({{kQuadrilleFilledIn, 1}, {kQuadrilleCardsDealt, 3}, {kQuadrilleRecycles, kInfiniteRecycles}});
    EXPECT_DOUBLE_EQ(game->GetRuleFactor(), 0.9 * 1.2);
    EXPECT_EQ(game->RulesLines(), (std::vector<std::string>{"Foundation already filled in: Yes", "Cards Dealt: 3",
                                                            "Number of recycles: Infinite"}));
}

// Over when no card the stock and waste can still bring up fits anywhere;
// a card deep in the waste still counts while a turn back is left.
TEST_F(QuadrilleTest, TheDealEndsWhenNoCardCanComeUpThatFits) {
    struct Case {
        const char* name;
        int recycles;
        bool over;
    };
    const Case cases[] = {{"no turn back left", 0, true}, {"one turn back left", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({{kQuadrilleRecycles, c.recycles}});
        // The Four of Hearts would fit on the Five, but lies under a Two.
        Lay({{Game::DownPile(0), {C(kHearts, kFive)}}, {Game::kWastePile, {C(kHearts, kFour), C(kClubs, kTwo)}}},
            Game::kQueensPile);
        EXPECT_EQ(game->IsFinished(), c.over);
        EXPECT_FALSE(game->IsWon());
    }
}

TEST_F(QuadrilleTest, WonWhenTheQueensAndBothRingsAreComplete) {
    Start();
    std::vector<std::pair<int, std::vector<Card>>> piles;
    for (int i = 0; i < Game::kFoundations; ++i) {
        const int suit = Game::kSuits[static_cast<std::size_t>(i)];
        piles.push_back({Game::DownPile(i), {C(suit, kFive), C(suit, kFour), C(suit, 1), C(suit, kTwo),
                                             C(suit, kRankAce), C(suit, kRankKing)}});
        piles.push_back({Game::UpPile(i), {C(suit, kSix), C(suit, kSeven), C(suit, 6), C(suit, 7), C(suit, 8),
                                           C(suit, kRankJack)}});
    }
    piles.push_back({Game::kQueensPile, {C(kHearts, kQueen), C(kSpades, kQueen), C(kClubs, kQueen)}});
    piles.push_back({Game::kWastePile, {C(kDiamonds, kQueen)}});
    Lay(piles);
    EXPECT_FALSE(game->IsFinished());
    DoubleClick(TopOf(Game::kWastePile));
    EXPECT_TRUE(game->IsWon());
}

}  // namespace
}  // namespace quillon::test
