// Betrothal: the deal between the Queen and the King of Hearts, which cards
// the row gives up, the stock click with its chain of removals as one undo
// step, and the end of the deal.
#include <gtest/gtest.h>

#include "games/betrothal.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

constexpr int kBetrothal = 7;
constexpr int kTwo = 0, kThree = 1, kFive = 3, kSeven = 5, kNine = 7, kQueen = 10;

using Game = BetrothalGame;

class BetrothalTest : public StoreGameFixture<BetrothalGame> {
protected:
    void SetUp() override { StartWith(kBetrothal, {}, {}); }

    const Pile& At(int pile) const { return game->Cards().At(pile); }
    // The Queen, the row left of her (slot 1 first) and the stock (its top
    // card last); every other card lies among those taken out.
    void ArrangeRow(const std::vector<Card>& row, const std::vector<Card>& stock) {
        Arrange({{Game::kQueenPile, Up({Game::kQueen})}, {Game::kRowPile, Up(row)}, {Game::kStockPile, Down(stock)}},
                Game::kRemovedPile);
    }
};

TEST_F(BetrothalTest, TheQueenStartsTheRowAndTheKingComesLast) {
    EXPECT_EQ(CardsOf(Game::kQueenPile), std::vector<Card>{Game::kQueen});
    EXPECT_EQ(game->Layout().CardPlace(game->Cards(), Game::kQueenPile, 0), (Point{700, 200}));
    EXPECT_TRUE(At(Game::kRowPile).Empty());
    EXPECT_EQ(At(Game::kStockPile).Count(), 51);
    EXPECT_EQ(At(Game::kStockPile).cards.front().card, Game::kKing) << "the bottom card is drawn last";
    EXPECT_EQ(services.sounds.back(), "flip.wav");
    ExpectEveryCardOnce();
}

TEST(BetrothalRow, WhichCardsLeaveTheRow) {
    struct Case {
        const char* name;
        std::vector<Card> row;
        std::optional<BetrothalRemoval> removal;
    };
    const Case cases[] = {
        {"one card between two Queens", {Game::kQueen, C(kClubs, kFive), C(kSpades, kQueen)}, BetrothalRemoval{1, 1}},
        {"two cards between two Clubs",
         {C(kClubs, kFive), C(kHearts, kNine), C(kDiamonds, kTwo), C(kClubs, kRankKing)},
         BetrothalRemoval{1, 2}},
        {"one card between is tried before two",
         {C(kClubs, kFive), C(kHearts, kNine), C(kDiamonds, kFive), C(kClubs, kTwo)},
         BetrothalRemoval{1, 1}},
        {"the slots nearest the Queen first",
         {C(kClubs, kFive), C(kHearts, kNine), C(kDiamonds, kTwo), C(kClubs, kNine)},
         BetrothalRemoval{1, 2}},
        {"further along the row",
         {Game::kQueen, C(kClubs, kFive), C(kSpades, kNine), C(kDiamonds, kTwo), C(kDiamonds, kNine)},
         BetrothalRemoval{3, 1}},
        {"neighbours never match", {Game::kQueen, C(kHearts, kFive), C(kSpades, kNine)}, std::nullopt},
        {"the Queen alone", {Game::kQueen}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Game::FindRemoval(c.row), c.removal) << c.name;
}

// One stock click can set off a chain: each removal scores 5 and starts
// the scan again from the Queen, and the whole click is one undo step.
TEST_F(BetrothalTest, AStockClickSetsOffEveryRemovalItAllows) {
    ArrangeRow({C(kClubs, kFive), C(kSpades, kNine), C(kDiamonds, kTwo)}, {C(kClubs, kTwo), C(kHearts, kNine)});
    ClickStock();
    // The Nines take out the Two between them; then the Queen and the Nine
    // of Hearts take out the Five and the Nine of Spades.
    EXPECT_EQ(CardsOf(Game::kRowPile), std::vector<Card>{C(kHearts, kNine)});
    EXPECT_EQ(game->Score(), 10);
    EXPECT_EQ(game->UndoCount(), 1);
    EXPECT_EQ(services.sounds.back(), "pair.wav");
    EXPECT_TRUE(At(Game::kLiftedPile).Empty());
    ExpectEveryCardOnce();

    game->Undo();
    EXPECT_EQ(CardsOf(Game::kRowPile), (std::vector<Card>{C(kClubs, kFive), C(kSpades, kNine), C(kDiamonds, kTwo)}));
    EXPECT_EQ(At(Game::kStockPile).Top(), C(kHearts, kNine));
    EXPECT_EQ(game->Score(), -kUndoPenalty);
}

TEST_F(BetrothalTest, OnlyAClickOnAFullStockDoesAnything) {
    Click({300, 400});
    Click(TopOf(Game::kQueenPile));
    EXPECT_EQ(game->UndoCount(), 0);
    EXPECT_EQ(At(Game::kStockPile).Count(), 51);
    ClickStock();
    EXPECT_EQ(At(Game::kRowPile).Count(), 1);
    EXPECT_EQ(game->UndoCount(), 1);

    services.autoGameOver = false;
    ArrangeRow({C(kClubs, kFive)}, {});
    ClickStock();
    EXPECT_EQ(game->UndoCount(), 1) << "an empty stock takes no undo step";
}

// The King beside the Queen wins. An empty stock with cards between them
// ends the deal only with automatic game over, else when the player gives up.
TEST_F(BetrothalTest, TheEndOfTheDeal) {
    ArrangeRow({C(kHearts, kFive)}, {Game::kKing});
    ClickStock();
    EXPECT_EQ(CardsOf(Game::kRowPile), std::vector<Card>{Game::kKing});
    EXPECT_TRUE(game->IsWon());

    for (const bool autoGameOver : {true, false}) {
        SCOPED_TRACE(autoGameOver);
        services.autoGameOver = autoGameOver;
        StartWith(kBetrothal, {}, {});
        ArrangeRow({C(kClubs, kFive), C(kSpades, kNine)}, {C(kDiamonds, kThree + kSeven)});
        ClickStock();
        EXPECT_EQ(At(Game::kRowPile).Count(), 3);
        EXPECT_EQ(game->IsFinished(), autoGameOver);
        EXPECT_FALSE(game->IsWon());
        game->SetPendingCommand(kCommandGiveUp);
        game->ProcessInput();
        EXPECT_TRUE(game->IsFinished());
    }
}

}  // namespace
}  // namespace quillon::test
