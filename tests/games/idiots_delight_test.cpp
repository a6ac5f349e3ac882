// Idiot's Delight: the rounds the stock deals, choosing two columns, the
// discard of the lower card of a suit (Aces high), moves into an empty
// column by clicks and by double-click, undo and the end of the deal.
#include <gtest/gtest.h>

#include "games/idiots_delight.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

constexpr int kIdiotsDelight = 26;
constexpr int kFour = 2, kNine = 7;

using Game = IdiotsDelightGame;

class IdiotsDelightTest : public StoreGameFixture<IdiotsDelightGame> {
protected:
    void SetUp() override { StartWith(kIdiotsDelight, {}, {}); }

    const Pile& At(int pile) const { return game->Cards().At(pile); }
    // A click on a column's top card, or on its empty place.
    void ClickColumn(int k) {
        Click(At(Game::ColumnPile(k)).Empty() ? Game::ColumnPlace(k) : TopOf(Game::ColumnPile(k)));
    }
};

TEST_F(IdiotsDelightTest, EachStockClickDealsARoundOfFour) {
    for (int k = 0; k < Game::kColumns; ++k) EXPECT_EQ(At(Game::ColumnPile(k)).Count(), 1);
    EXPECT_EQ(At(Game::kStockPile).Count(), 48);
    ClickColumn(2);
    ClickStock();
    EXPECT_EQ(game->Selection(), std::nullopt) << "the stock click lets the chosen column go";
    for (int k = 0; k < Game::kColumns; ++k) EXPECT_EQ(At(Game::ColumnPile(k)).Count(), 2);
    EXPECT_EQ(At(Game::kStockPile).Count(), 44);
    EXPECT_EQ(game->UndoCount(), 1);
    EXPECT_EQ(services.sounds.back(), "flip.wav");
    ExpectEveryCardOnce();
}

// Of two tops of one suit the lower leaves for 5 points, the Ace counting
// above the King; whichever column was chosen first.
TEST_F(IdiotsDelightTest, TheLowerOfTwoTopsOfASuitLeaves) {
    struct Case {
        const char* name;
        Card first, second;
        int leaves;  // the column, 0 or 1, whose top leaves
    };
    const Case cases[] = {
        {"the Four below the Nine", C(kHearts, kFour), C(kHearts, kNine), 0},
        {"the Nine above the Four", C(kHearts, kNine), C(kHearts, kFour), 1},
        {"the King below the Ace", C(kSpades, kRankAce), C(kSpades, kRankKing), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith(kIdiotsDelight, {}, {});
        Arrange({{Game::ColumnPile(0), Up({c.first})}, {Game::ColumnPile(1), Up({c.second})}}, Game::kStockPile);
        ClickColumn(0);
        ClickColumn(1);
        EXPECT_TRUE(At(Game::ColumnPile(c.leaves)).Empty());
        EXPECT_EQ(At(Game::ColumnPile(1 - c.leaves)).Count(), 1);
        EXPECT_EQ(game->Score(), 5);
        EXPECT_EQ(game->UndoCount(), 1);
        EXPECT_EQ(services.sounds.back(), "pair.wav");
        ExpectEveryCardOnce();
    }
}

// Two tops of different suits form no move: the second is refused and the
// first stays chosen until clicked again. An empty column is never chosen
// first; chosen second it takes the first column's top card, for nothing.
TEST_F(IdiotsDelightTest, ChoosingColumns) {
    Arrange({{Game::ColumnPile(0), Up({C(kClubs, kNine), C(kHearts, kFour)})},
             {Game::ColumnPile(1), Up({C(kSpades, kNine)})}},
            Game::kStockPile);
    ClickColumn(0);
    ClickColumn(1);
    EXPECT_EQ(services.sounds.back(), "nomatch1.wav");
    EXPECT_EQ(game->Selection(), Game::ColumnPile(0));
    ClickColumn(0);
    EXPECT_EQ(game->Selection(), std::nullopt);
    ClickColumn(3);
    EXPECT_EQ(game->Selection(), std::nullopt);
    EXPECT_EQ(services.sounds.back(), "nomatch1.wav");
    EXPECT_EQ(game->UndoCount(), 0) << "choosing changes no card";

    const std::size_t sounds = services.sounds.size();
    ClickColumn(0);
    ClickColumn(3);
    EXPECT_EQ(CardsOf(Game::ColumnPile(3)), std::vector<Card>{C(kHearts, kFour)});
    EXPECT_EQ(At(Game::ColumnPile(0)).Count(), 1);
    EXPECT_EQ(game->Score(), 0);
    EXPECT_EQ(services.sounds.size(), sounds) << "the move into an empty column is silent";
    EXPECT_EQ(game->UndoCount(), 1);
    ExpectEveryCardOnce();
}

// A double-click sends a top card to the first empty column as one undo
// step; with no empty column it does nothing.
TEST_F(IdiotsDelightTest, ADoubleClickFillsTheFirstEmptyColumn) {
    Arrange({{Game::ColumnPile(0), Up({C(kClubs, kNine)})},
             {Game::ColumnPile(1), Up({C(kSpades, kNine)})},
             {Game::ColumnPile(3), Up({C(kDiamonds, kNine), C(kHearts, kFour)})}},
            Game::kStockPile);
    DoubleClick(TopOf(Game::ColumnPile(3)));
    EXPECT_EQ(CardsOf(Game::ColumnPile(2)), std::vector<Card>{C(kHearts, kFour)});
    EXPECT_EQ(game->Selection(), std::nullopt);
    EXPECT_EQ(game->UndoCount(), 1);
    game->Undo();
    EXPECT_EQ(At(Game::ColumnPile(3)).Top(), C(kHearts, kFour));
    EXPECT_EQ(game->Score(), -kUndoPenalty);

    Arrange({{Game::ColumnPile(0), Up({C(kClubs, kNine)})},
             {Game::ColumnPile(1), Up({C(kSpades, kNine)})},
             {Game::ColumnPile(2), Up({C(kDiamonds, kNine)})},
             {Game::ColumnPile(3), Up({C(kHearts, kFour)})}},
            Game::kStockPile);
    DoubleClick(TopOf(Game::ColumnPile(3)));
    EXPECT_EQ(At(Game::ColumnPile(3)).Count(), 1);
}

// With the stock empty the deal goes on while two tops share a suit or a
// card can leave a longer column for an empty one; it is won with the four
// Aces alone.
TEST_F(IdiotsDelightTest, TheEndOfTheDeal) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::vector<TableCard>>> columns;
        bool moveLeft;
    };
    const Case cases[] = {
        {"four suits", {{0, Up({C(kClubs, kNine)})}, {1, Up({C(kHearts, kNine)})}, {2, Up({C(kSpades, kFour)})}}, false},
        {"two Hearts", {{0, Up({C(kHearts, kFour)})}, {1, Up({C(kHearts, kNine)})}}, true},
        {"a card to free", {{0, Up({C(kClubs, kNine), C(kHearts, kFour)})}}, true},
    };
    for (const Case& c : cases) {
        // The cards not listed go to the discard pile, out of play.
        Table table = Arranged(c.columns, Game::kDiscardPile);
        EXPECT_EQ(game->HasMoveLeft(table), c.moveLeft) << c.name;
    }

    std::vector<std::pair<int, std::vector<TableCard>>> aces;
    for (int k = 0; k < Game::kColumns; ++k) aces.push_back({Game::ColumnPile(k), Up({C(k, kRankAce)})});
    // The King of Clubs on the Ace of Diamonds pairs with the Ace of Clubs.
    aces[1].second.push_back({C(kClubs, kRankKing), true});
    Arrange(aces, Game::kDiscardPile);
    EXPECT_FALSE(game->IsFinished());
    ClickColumn(0);
    ClickColumn(1);
    EXPECT_TRUE(game->IsWon());
}

}  // namespace
}  // namespace quillon::test
