// The pairing and adding games: what a click picks, which sets leave the
// table and what they score, closing up and refilling, undo, and the end of
// a deal.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "games/pairing.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

constexpr int kTwo = 0, kThree = 1, kFour = 2, kFive = 3, kSix = 4, kSeven = 5, kEight = 6, kNine = 7, kTen = 8,
              kJack = 9, kQueen = 10;
constexpr int K = kRankKing, A = kRankAce;

// ---- Monte Carlo ----

class MonteCarloTest : public StoreGameFixture<MonteCarloGame> {
protected:
    void Start(const std::vector<std::pair<MonteCarloOption, int>>& options = {}) {
        store->DeleteKey(RuleOptionKey("Monte Carlo"));
        StartWith(MonteCarloGame::kGameId, MonteCarloRuleOptions(), {options.begin(), options.end()});
    }
    // The grid in reading order (a no-card value leaves its cell empty) and
    // the stock in drawing order; every other card is off the table.
    void ArrangeGrid(const std::vector<Card>& grid, const std::vector<Card>& stock) {
        std::vector<std::pair<int, std::vector<TableCard>>> piles;
        for (int cell = 0; cell < static_cast<int>(grid.size()); ++cell) {
            if (!grid[static_cast<std::size_t>(cell)].IsNone()) piles.push_back({cell, Up({grid[static_cast<std::size_t>(cell)]})});
        }
        piles.push_back({game->StockPile(), Down({stock.rbegin(), stock.rend()})});
        Arrange(piles, game->RemovedPile());
    }
    void ClickCell(int cell) { Click(MonteCarloGame::CellPlace(cell / 5, cell % 5)); }
    Card CellCard(int cell) const { return game->Cards().At(cell).Top(); }
};

// A grid of `cells` cells in which no two touching cards share a rank,
// made of Twos to Fours and Tens to Aces: the tests add Fives to Nines.
std::vector<Card> PairlessGrid(int cells) {
    std::vector<Card> unused;
    for (const int rank : {kTwo, kThree, kFour, kTen, kJack, kQueen, K, A}) {
        for (int suit = 0; suit < 4; ++suit) unused.push_back(C(suit, rank));
    }
    std::vector<Card> grid;
    for (int cell = 0; cell < cells; ++cell) {
        const auto fits = std::find_if(unused.begin(), unused.end(), [&](Card card) {
            for (int other = 0; other < cell; ++other) {
                if (MonteCarloGame::Touch(cell, other) && grid[static_cast<std::size_t>(other)].rank == card.rank) return false;
            }
            return true;
        });
        grid.push_back(*fits);
        unused.erase(fits);
    }
    return grid;
}

TEST_F(MonteCarloTest, RowsAndClosingUpSetTheGridAndTheFactor) {
    struct Case {
        int rows;
        int shift;
        double factor;
    };
    const Case cases[] = {{5, 1, 1.35}, {4, 1, 1.2 * 1.35}, {3, 1, 1.5 * 1.35}, {3, 0, 1.5}, {5, 0, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, shift " << c.shift);
        Start({{kMonteCarloRows, c.rows}, {kMonteCarloShiftAfterAllMoves, c.shift}});
        EXPECT_EQ(game->CellCount(), 5 * c.rows);
        EXPECT_EQ(game->Cards().At(game->StockPile()).Count(), 52 - 5 * c.rows);
        EXPECT_EQ(TopOf(MonteCarloGame::CellPile(c.rows - 1, 4)), (Point{420, 80 + 90 * (c.rows - 1)}));
        EXPECT_DOUBLE_EQ(game->GetRuleFactor(), c.factor);
        EXPECT_EQ(game->RulesLines(), (std::vector<std::string>{"Rows: " + std::to_string(c.rows),
                                                                std::string("Only shift cards after all possible moves: ") +
                                                                    (c.shift != 0 ? "Yes" : "No")}));
        ExpectEveryCardOnce();
    }
    EXPECT_TRUE(game->HasRuleOptions());
}

TEST_F(MonteCarloTest, TouchingCardsOfOneRankLeaveTogether) {
    Start();
    std::vector<Card> grid = PairlessGrid(25);
    grid[6] = C(kClubs, kNine);
    grid[12] = C(kHearts, kNine);  // corner to corner with cell 6
    grid[14] = C(kSpades, kNine);  // two columns away from cell 12
    grid[23] = C(kClubs, kFive);   // a pair left keeps the gaps open
    grid[24] = C(kHearts, kFive);
    ArrangeGrid(grid, {C(kDiamonds, kNine)});

    ClickCell(12);
    EXPECT_EQ(game->Picks(), std::vector<int>{12});
    ClickCell(14);  // same rank, not touching
    EXPECT_EQ(services.sounds.back(), "nomatch1.wav");
    EXPECT_EQ(game->Picks(), std::vector<int>{12});
    ClickCell(12);  // the picked card again lets it go
    EXPECT_TRUE(game->Picks().empty());

    ClickCell(12);
    ClickCell(6);
    EXPECT_TRUE(CellCard(6).IsNone());
    EXPECT_TRUE(CellCard(12).IsNone());
    EXPECT_EQ(game->Score(), MonteCarloGame::kPairPoints);
    EXPECT_EQ(game->UndoCount(), 1);
    EXPECT_EQ(services.sounds.back(), "pair.wav");
    EXPECT_TRUE(game->Picks().empty());
    ExpectEveryCardOnce();
}

// With ShiftAfterAllMoves the gaps stay while a pair is left; the last pair
// closes the grid up in reading order and fills its end from the stock.
TEST_F(MonteCarloTest, GridClosesUpOnceNoPairIsLeftOrAfterEveryPair) {
    for (const int shift : {1, 0}) {
        SCOPED_TRACE(shift);
        Start({{kMonteCarloShiftAfterAllMoves, shift}});
        std::vector<Card> grid = PairlessGrid(25);
        grid[0] = C(kClubs, kNine);
        grid[1] = C(kHearts, kNine);
        grid[23] = C(kClubs, kFive);
        grid[24] = C(kHearts, kFive);
        const std::vector<Card> stock = {C(kDiamonds, kSix), C(kDiamonds, kSeven), C(kDiamonds, kEight)};
        ArrangeGrid(grid, stock);
        ClickCell(0);
        ClickCell(1);
        if (shift == 1) {
            EXPECT_TRUE(CellCard(0).IsNone());
            EXPECT_EQ(CellCard(23), C(kClubs, kFive)) << "the gaps stay while a pair is left";
            ClickCell(23);
            ClickCell(24);
        } else {
            EXPECT_EQ(CellCard(0), grid[2]) << "closed up at once";
            EXPECT_EQ(CellCard(21), C(kClubs, kFive));
            EXPECT_EQ(CellCard(23), stock[0]);
            EXPECT_EQ(CellCard(24), stock[1]);
            ClickCell(21);
            ClickCell(22);
        }
        for (int cell = 0; cell < 21; ++cell) EXPECT_EQ(CellCard(cell), grid[static_cast<std::size_t>(cell + 2)]) << cell;
        EXPECT_EQ(CellCard(21), stock[0]);
        EXPECT_EQ(CellCard(23), stock[2]);
        EXPECT_TRUE(CellCard(24).IsNone()) << "the stock ran out";
        EXPECT_EQ(game->UndoCount(), 2);
        EXPECT_EQ(game->Score(), 10);
        ExpectEveryCardOnce();
    }
}

// With three rows only fifteen cells are ever dealt to: the close-up fills
// them and the deal ends when no pair is left in them.
TEST_F(MonteCarloTest, ThreeRowsKeepTheGridToFifteenCells) {
    Start({{kMonteCarloRows, 3}});
    ASSERT_EQ(game->Cards().PileCount(), 17);
    std::vector<Card> grid = PairlessGrid(15);
    grid[13] = C(kClubs, kNine);
    grid[14] = C(kHearts, kNine);
    ArrangeGrid(grid, {C(kDiamonds, kSix), C(kDiamonds, kSeven), C(kDiamonds, kEight)});
    ClickCell(13);
    ClickCell(14);
    EXPECT_EQ(CellCard(12), grid[12]);
    EXPECT_EQ(CellCard(13), C(kDiamonds, kSix));
    EXPECT_EQ(CellCard(14), C(kDiamonds, kSeven));
    EXPECT_EQ(CardsOf(game->StockPile()), std::vector<Card>{C(kDiamonds, kEight)});
    EXPECT_TRUE(game->IsFinished()) << "a full grid without a pair is blocked, whatever the stock holds";
    EXPECT_FALSE(game->IsWon());
}

TEST_F(MonteCarloTest, DealEndsWonWhenEveryCardIsPairedAndBlockedWhenNoPairIsLeft) {
    struct Case {
        const char* name;
        std::vector<Card> grid;
        std::vector<Card> stock;
        bool over;
    };
    const Card none{};
    const Case cases[] = {
        {"a pair left", {C(kClubs, kNine), none, none, none, none, C(kHearts, kNine)}, {}, false},
        {"gaps at the end and an empty stock", {C(kClubs, kNine), C(kHearts, kTwo)}, {}, true},
        {"a full grid without a pair", PairlessGrid(25), {C(kClubs, kNine)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        ArrangeGrid(c.grid, c.stock);
        EXPECT_EQ(game->IsFinished(), c.over);
        EXPECT_FALSE(game->IsWon());
    }
    Start();
    ArrangeGrid({C(kClubs, kNine), none, none, none, none, none, C(kHearts, kNine)}, {});
    ClickCell(6);
    game->OnDoubleClick(MonteCarloGame::CellPlace(0, 0).x + 5, MonteCarloGame::CellPlace(0, 0).y + 5);
    EXPECT_TRUE(game->IsFinished()) << "a quick second click counts";
    EXPECT_TRUE(game->IsWon());
}

TEST_F(MonteCarloTest, UndoTakesBackThePairWithItsCloseUpAndLetsGoOfThePick) {
    Start({{kMonteCarloShiftAfterAllMoves, 0}});
    std::vector<Card> grid = PairlessGrid(25);
    grid[3] = C(kClubs, kNine);
    grid[4] = C(kHearts, kNine);
    ArrangeGrid(grid, {C(kDiamonds, kSix), C(kDiamonds, kSeven)});
    const std::string before = Piles();
    ClickCell(3);
    ClickCell(4);
    ClickCell(3);
    ASSERT_EQ(game->Picks(), std::vector<int>{3});
    game->Undo();
    EXPECT_EQ(Piles(), before);
    EXPECT_TRUE(game->Picks().empty()) << "the picked cell holds another card after the undo";
    EXPECT_EQ(game->Score(), -kUndoPenalty);
    EXPECT_EQ(game->UndoCount(), 0);
}

TEST_F(MonteCarloTest, DamagedSnapshotChangesNothing) {
    Start();
    std::vector<Card> grid = PairlessGrid(25);
    grid[0] = C(kClubs, kNine);
    grid[1] = C(kHearts, kNine);
    ArrangeGrid(grid, {C(kDiamonds, kSix)});
    ClickCell(0);
    ClickCell(1);
    const std::string piles = Piles();
    for (const auto& entry : std::filesystem::directory_iterator(services.folder)) {
        std::filesystem::resize_file(entry.path(), std::filesystem::file_size(entry.path()) - 4);
    }
    game->Undo();
    EXPECT_EQ(Piles(), piles);
}

}  // namespace
}  // namespace quillon::test
