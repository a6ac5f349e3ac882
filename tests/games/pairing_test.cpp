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

// Rank indexes start at zero with the Two, so each index is the face value less two: kNine is 7
// and kQueen is 10. Kings and Aces use the shared constants below.
constexpr int kTwo = 0, kThree = 1, kFour = 2, kFive = 3, kSix = 4, kSeven = 5, kEight = 6, kNine = 7, kTen = 8,
              kJack = 9, kQueen = 10;
// Short aliases that keep the long card tables below readable.
constexpr int K = kRankKing, A = kRankAce;

// Cards face up one to a pile, in consecutive piles from `first`; a
// no-card value leaves its pile empty.
std::vector<std::pair<int, std::vector<TableCard>>> InPlaces(int first, const std::vector<Card>& cards) {
    // Each entry pairs a pile number with the face-up cards Arrange should put on it.
    std::vector<std::pair<int, std::vector<TableCard>>> piles;
    for (const Card card : cards) {
        // A no-card value adds no pile but still advances `first`, so later cards keep their
        // places. For example, starting at 0 with 5C, none, 9H gives piles 0 and 2.
        if (!card.IsNone()) piles.push_back({first, Up({card})});
        ++first;
    }
    return piles;
}

// ---- Monte Carlo ----

class MonteCarloTest : public StoreGameFixture<MonteCarloGame> {
protected:
    void Start(const std::vector<std::pair<MonteCarloOption, int>>& options = {}) {
        // The saved Monte Carlo rule options are deleted first, so a start does not pick up
        // options an earlier start left in the store. Only the options passed here apply.
        store->DeleteKey(RuleOptionKey("Monte Carlo"));
        // Options default to none, so a plain Start() runs with the game's default rules.
        StartWith(MonteCarloGame::kGameId, MonteCarloRuleOptions(), {options.begin(), options.end()});
    }
    // The grid in reading order (a no-card value leaves its cell empty) and
    // the stock in drawing order; every other card is off the table.
    void ArrangeGrid(const std::vector<Card>& grid, const std::vector<Card>& stock) {
        std::vector<std::pair<int, std::vector<TableCard>>> piles;
        // The cell number is used directly as the pile number, so grid cells are piles 0 upward in
        // reading order.
        for (int cell = 0; cell < static_cast<int>(grid.size()); ++cell) {
            if (!grid[static_cast<std::size_t>(cell)].IsNone()) piles.push_back({cell, Up({grid[static_cast<std::size_t>(cell)]})});
        }
        // Down takes cards bottom first, so the drawing-order list is reversed to put its first
        // card on top of the stock.
        piles.push_back({game->StockPile(), Down({stock.rbegin(), stock.rend()})});
        Arrange(piles, game->RemovedPile());
    }
    // The grid is five cells wide: cell 12 is row 2, column 2, and cell 23 is row 4, column 3.
    void ClickCell(int cell) { Click(MonteCarloGame::CellPlace(cell / 5, cell % 5)); }
    // Tests call IsNone on this for emptied cells, relying on an empty pile's top reading as a
    // no-card value.
    Card CellCard(int cell) const { return game->Cards().At(cell).Top(); }
};

// A grid of `cells` cells in which no two touching cards share a rank,
// made of Twos to Fours and Tens to Aces: the tests add Fives to Nines.
std::vector<Card> PairlessGrid(int cells) {
    std::vector<Card> unused;
    // Eight ranks in four suits give 32 candidate cards for at most 25 cells. Fives to Nines are
    // left out so the tests can place them without making a pair by accident.
    for (const int rank : {kTwo, kThree, kFour, kTen, kJack, kQueen, K, A}) {
        for (int suit = 0; suit < 4; ++suit) unused.push_back(C(suit, rank));
    }
    std::vector<Card> grid;
    for (int cell = 0; cell < cells; ++cell) {
        // Greedy fill: each cell takes the first unused card whose rank differs from every earlier
        // cell it touches. Later cells are still unplaced, so they are checked when their own turn
        // comes. Cell 0 takes the first Two; cell 1 touches it, so it skips the other Twos and
        // takes the first Three.
        const auto fits = std::find_if(unused.begin(), unused.end(), [&](Card card) {
            for (int other = 0; other < cell; ++other) {
                if (MonteCarloGame::Touch(cell, other) && grid[static_cast<std::size_t>(other)].rank == card.rank) return false;
            }
            return true;
        });
        grid.push_back(*fits);
        // Erasing the chosen card keeps any card from being used twice in the grid.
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
    // The factor rises when gaps close only after all moves (×1.35) and when there are fewer rows
    // (×1.2 for four, ×1.5 for three). Both apply together: three rows with the shift give 1.5 ×
    // 1.35.
    const Case cases[] = {{5, 1, 1.35}, {4, 1, 1.2 * 1.35}, {3, 1, 1.5 * 1.35}, {3, 0, 1.5}, {5, 0, 1.0}};
    for (const Case& c : cases) {
        // Labels any failure with the case that produced it, since all cases share one test.
        SCOPED_TRACE(testing::Message() << c.rows << " rows, shift " << c.shift);
        Start({{kMonteCarloRows, c.rows}, {kMonteCarloShiftAfterAllMoves, c.shift}});
        EXPECT_EQ(game->CellCount(), 5 * c.rows);
        // The cards not in the grid start in the stock: three rows leave 52 − 15 = 37.
        EXPECT_EQ(game->Cards().At(game->StockPile()).Count(), 52 - 5 * c.rows);
        // Rows lie 90 apart from y = 80, so the last cell of five rows sits at (420, 440).
        EXPECT_EQ(TopOf(MonteCarloGame::CellPile(c.rows - 1, 4)), (Point{420, 80 + 90 * (c.rows - 1)}));
        EXPECT_DOUBLE_EQ(game->GetRuleFactor(), c.factor);
        EXPECT_EQ(game->RulesLines(), (std::vector<std::string>{"Rows: " + std::to_string(c.rows),
                                                                std::string("Only shift cards after all possible moves: ") +
                                                                    (c.shift != 0 ? "Yes" : "No")}));
        // Checks that every card of the pack is on the table exactly once after each restart.
        ExpectEveryCardOnce();
    }
    EXPECT_TRUE(game->HasRuleOptions());
}

TEST_F(MonteCarloTest, TouchingCardsOfOneRankLeaveTogether) {
    Start();
    // Cells 6 and 12 are row 1 column 1 and row 2 column 2, which touch diagonally. Cell 14 is in
    // row 2 but two columns from 12.
    std::vector<Card> grid = PairlessGrid(25);
    grid[6] = C(kClubs, kNine);
    grid[12] = C(kHearts, kNine);  // corner to corner with cell 6
    grid[14] = C(kSpades, kNine);  // two columns away from cell 12
    grid[23] = C(kClubs, kFive);   // a pair left keeps the gaps open
    grid[24] = C(kHearts, kFive);
    // The single stock card is left unused here, because the Fives keep a pair on the table and
    // the gaps stay open.
    ArrangeGrid(grid, {C(kDiamonds, kNine)});

    ClickCell(12);
    EXPECT_EQ(game->Picks(), std::vector<int>{12});
    // A second card of the same rank that does not touch is refused with a sound, and the first
    // stays picked.
    ClickCell(14);  // same rank, not touching
    EXPECT_EQ(services.sounds.back(), "nomatch1.wav");
    EXPECT_EQ(game->Picks(), std::vector<int>{12});
    ClickCell(12);  // the picked card again lets it go
    EXPECT_TRUE(game->Picks().empty());

    ClickCell(12);
    ClickCell(6);
    // Both paired cells are left empty rather than closed up, because the pair of Fives is still
    // on the grid.
    EXPECT_TRUE(CellCard(6).IsNone());
    EXPECT_TRUE(CellCard(12).IsNone());
    EXPECT_EQ(game->Score(), MonteCarloGame::kPairPoints);
    // Removing a pair takes one undo step; picking and letting go took none.
    EXPECT_EQ(game->UndoCount(), 1);
    EXPECT_EQ(services.sounds.back(), "pair.wav");
    EXPECT_TRUE(game->Picks().empty());
    ExpectEveryCardOnce();
}

// With ShiftAfterAllMoves the gaps stay while a pair is left; the last pair
// closes the grid up in reading order and fills its end from the stock.
TEST_F(MonteCarloTest, GridClosesUpOnceNoPairIsLeftOrAfterEveryPair) {
    // Shift 1 waits for the last pair before closing up; shift 0 closes up after every pair. Both
    // runs must end in the same layout.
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
            // With shift on, the Fives stay where they were dealt while gaps remain in cells 0 and
            // 1.
            EXPECT_EQ(CellCard(23), C(kClubs, kFive)) << "the gaps stay while a pair is left";
            ClickCell(23);
            ClickCell(24);
        } else {
            // With shift off, every card moves two cells toward the start. The Fives go from 23
            // and 24 to 21 and 22, and the freed end cells take the first two stock cards.
            EXPECT_EQ(CellCard(0), grid[2]) << "closed up at once";
            EXPECT_EQ(CellCard(21), C(kClubs, kFive));
            EXPECT_EQ(CellCard(23), stock[0]);
            EXPECT_EQ(CellCard(24), stock[1]);
            ClickCell(21);
            ClickCell(22);
        }
        // In either run, cells 0 to 20 end up holding what cells 2 to 22 held at the start.
        for (int cell = 0; cell < 21; ++cell) EXPECT_EQ(CellCard(cell), grid[static_cast<std::size_t>(cell + 2)]) << cell;
        // With shift on, the three stock cards fill cells 21 to 23 in drawing order. With shift
        // off, the two already drawn slide to 21 and 22 and the third fills 23, giving the same
        // result either way.
        EXPECT_EQ(CellCard(21), stock[0]);
        EXPECT_EQ(CellCard(23), stock[2]);
        EXPECT_TRUE(CellCard(24).IsNone()) << "the stock ran out";
        // Each pair's removal, along with the close-up and refill it caused, is one undo step; the
        // two pairs score 10 together.
        EXPECT_EQ(game->UndoCount(), 2);
        EXPECT_EQ(game->Score(), 10);
        ExpectEveryCardOnce();
    }
}

// With three rows only fifteen cells are ever dealt to: the close-up fills
// them and the deal ends when no pair is left in them.
TEST_F(MonteCarloTest, ThreeRowsKeepTheGridToFifteenCells) {
    Start({{kMonteCarloRows, 3}});
    // Three rows give fifteen cell piles plus the two other piles this fixture uses, the stock and
    // the removed pile.
    ASSERT_EQ(game->Cards().PileCount(), 17);
    std::vector<Card> grid = PairlessGrid(15);
    grid[13] = C(kClubs, kNine);
    grid[14] = C(kHearts, kNine);
    ArrangeGrid(grid, {C(kDiamonds, kSix), C(kDiamonds, kSeven), C(kDiamonds, kEight)});
    // The pair sits at the end of the grid, so closing up moves nothing before it. Only cells 13
    // and 14 refill from the stock.
    ClickCell(13);
    ClickCell(14);
    EXPECT_EQ(CellCard(12), grid[12]);
    EXPECT_EQ(CellCard(13), C(kDiamonds, kSix));
    EXPECT_EQ(CellCard(14), C(kDiamonds, kSeven));
    // The grid is not extended past fifteen cells, so the Eight stays in the stock.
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
        // Start is called for each case to discard the previous case's table and score.
        Start();
        ArrangeGrid(c.grid, c.stock);
        EXPECT_EQ(game->IsFinished(), c.over);
        EXPECT_FALSE(game->IsWon());
    }
    Start();
    // Cells 0 and 6 touch diagonally (row 0 column 0 and row 1 column 1), and they are the only
    // cards left anywhere.
    ArrangeGrid({C(kClubs, kNine), none, none, none, none, none, C(kHearts, kNine)}, {});
    ClickCell(6);
    // The second card is taken by a double click five pixels inside cell 0 instead of a click. It
    // must pair just like a click would.
    game->OnDoubleClick(MonteCarloGame::CellPlace(0, 0).x + 5, MonteCarloGame::CellPlace(0, 0).y + 5);
    EXPECT_TRUE(game->IsFinished()) << "a quick second click counts";
    // Won because the grid and stock are both empty after the pair leaves.
    EXPECT_TRUE(game->IsWon());
}

TEST_F(MonteCarloTest, UndoTakesBackThePairWithItsCloseUpAndLetsGoOfThePick) {
    // Shift is off, so the pair closes up at once and draws both stock cards into the grid. The
    // undo must reverse the close-up and refill too.
    Start({{kMonteCarloShiftAfterAllMoves, 0}});
    std::vector<Card> grid = PairlessGrid(25);
    grid[3] = C(kClubs, kNine);
    grid[4] = C(kHearts, kNine);
    ArrangeGrid(grid, {C(kDiamonds, kSix), C(kDiamonds, kSeven)});
    const std::string before = Piles();
    ClickCell(3);
    ClickCell(4);
    // Cell 3 now holds the card that slid in from cell 5, so this picks a different card from the
    // one just paired.
    ClickCell(3);
    ASSERT_EQ(game->Picks(), std::vector<int>{3});
    game->Undo();
    EXPECT_EQ(Piles(), before);
    // Undo clears the pick, since after the undo the picked cell holds a different card again.
    EXPECT_TRUE(game->Picks().empty()) << "the picked cell holds another card after the undo";
    // The pair's points are taken back and the undo costs kUndoPenalty, leaving the score
    // negative.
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
    // Piles captures the table as a string after the pair, for comparison once the undo is
    // refused.
    const std::string piles = Piles();
    for (const auto& entry : std::filesystem::directory_iterator(services.folder)) {
        // Every file in the services folder is cut four bytes short, so the saved snapshot cannot
        // be read whole. The undo must then leave the table exactly as it was.
        std::filesystem::resize_file(entry.path(), std::filesystem::file_size(entry.path()) - 4);
    }
    game->Undo();
    EXPECT_EQ(Piles(), piles);
}

// ---- Simple Addition ----

class SimpleAdditionTest : public StoreGameFixture<SimpleAdditionGame> {
protected:
    void Start() { StartWith(SimpleAdditionGame::kGameId, {}, {}); }
    // The places from the first on, and the stock in drawing order; every
    // other card is off the table.
    void ArrangePlaces(const std::vector<Card>& places, const std::vector<Card>& stock) {
        // Places are piles 0 upward, and the stock is reversed so its first card is drawn first.
        auto piles = InPlaces(0, places);
        piles.push_back({SimpleAdditionGame::kStockPile, Down({stock.rbegin(), stock.rend()})});
        Arrange(piles, SimpleAdditionGame::kRemovedPile);
    }
    void ClickPlace(int place) { Click(SimpleAdditionGame::Place(place)); }
    Card PlaceCard(int place) const { return game->Cards().At(place).Top(); }
};

TEST_F(SimpleAdditionTest, LowPairsTotallingTenAndHighSetsOfOneSuitLeave) {
    struct Case {
        const char* name;
        std::vector<int> clicks;
        // While no set has left, `picked` lists the places still picked, in click order.
        std::vector<int> picked;  // after the clicks; the removed places when `points` > 0
        int points;
    };
    // Places: 5C 5H AH TH JH QH KH 4C 3C JS 9C
    const Case cases[] = {
        {"five and five", {0, 1}, {0, 1}, 10},
        {"a Ten does not pair with an Ace", {3, 2}, {3}, 0},
        {"two low cards that miss stay picked, a third is refused", {7, 8, 0}, {7, 8}, 0},
        {"a low card never joins high cards", {3, 4, 0}, {3, 4}, 0},
        {"a high card of another suit is refused", {3, 9}, {3}, 0},
        {"Ten to King of one suit", {6, 3, 5, 4}, {6, 3, 5, 4}, 20},
        {"a picked card clicked again is let go", {10, 10, 2}, {2}, 0},
        {"nine and Ace", {10, 2}, {10, 2}, 10},
    };
    const std::vector<Card> places = {C(kClubs, kFive),  C(kHearts, kFive),  C(kHearts, A),     C(kHearts, kTen),
                                      C(kHearts, kJack), C(kHearts, kQueen), C(kHearts, K),     C(kClubs, kFour),
                                      C(kClubs, kThree), C(kSpades, kJack),  C(kClubs, kNine)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        ArrangePlaces(places, {});
        for (const int place : c.clicks) ClickPlace(place);
        EXPECT_EQ(game->Score(), c.points);
        // Unlike the other games, Simple Addition refuses cards with no sound, so the last sound
        // is never nomatch1.wav.
        EXPECT_TRUE(services.sounds.empty() || services.sounds.back() != "nomatch1.wav") << "refusals are silent";
        if (c.points == 0) {
            EXPECT_EQ(game->Picks(), c.picked);
            EXPECT_EQ(game->UndoCount(), 0);
            continue;
        }
        // When points are scored, `picked` holds the places that must now be empty.
        for (const int place : c.picked) EXPECT_TRUE(PlaceCard(place).IsNone()) << place;
        EXPECT_TRUE(game->Picks().empty());
        EXPECT_EQ(game->UndoCount(), 1);
        EXPECT_EQ(services.sounds.back(), "pair.wav");
        // `paced` counts pauses taken through the services, so a set leaving the table must pause
        // at least once.
        EXPECT_GT(services.paced, 0) << "the set is shown for a moment before it leaves";
        ExpectEveryCardOnce();
    }
}

TEST_F(SimpleAdditionTest, EmptyPlacesAreRefilledFromTheStockInOrderAndUndoTakesItAllBack) {
    Start();
    const std::vector<Card> stock = {C(kDiamonds, kTwo), C(kDiamonds, kThree), C(kDiamonds, kFour)};
    ArrangePlaces({C(kClubs, kTwo), C(kClubs, kSix), C(kClubs, kEight), C(kClubs, kFour)}, stock);
    const std::string before = Piles();
    ClickPlace(3);
    // Four plus Six is ten, leaving places 1 and 3 empty.
    ClickPlace(1);  // Four and Six
    // Refill takes the first empty places in place order. Places 1 and 3 are inside the row and
    // place 4 lies just past it, and the three stock cards go there in drawing order.
    EXPECT_EQ(PlaceCard(1), stock[0]);
    EXPECT_EQ(PlaceCard(3), stock[1]);
    EXPECT_EQ(PlaceCard(4), stock[2]);
    EXPECT_EQ(game->Cards().At(SimpleAdditionGame::kStockPile).Count(), 0);
    // Picks the Two so the undo can also be shown to clear a pick.
    ClickPlace(0);
    game->Undo();
    EXPECT_EQ(Piles(), before);
    EXPECT_TRUE(game->Picks().empty());
    // The pair's ten points are taken back and the undo cost is charged.
    EXPECT_EQ(game->Score(), -kUndoPenalty);
}

TEST_F(SimpleAdditionTest, DealIsWonWhenPlacesAndStockAreEmptyAndBlockedWithoutASet) {
    struct Case {
        const char* name;
        std::vector<Card> places;
        std::vector<Card> stock;
        bool over;
    };
    const Case cases[] = {
        {"a pair", {C(kClubs, kTwo), C(kClubs, kEight)}, {}, false},
        {"a whole high suit", {C(kClubs, kTen), C(kClubs, kJack), C(kClubs, kQueen), C(kClubs, K)}, {}, false},
        {"three of a high suit", {C(kClubs, kTen), C(kClubs, kJack), C(kClubs, kQueen)}, {}, true},
        {"no pair", {C(kClubs, kTwo), C(kClubs, kNine), C(kHearts, kTen)}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        ArrangePlaces(c.places, c.stock);
        EXPECT_EQ(game->IsFinished(), c.over);
    }
    Start();
    // The empty middle place comes from a default-constructed Card, so InPlaces skips it.
    ArrangePlaces({C(kClubs, kTwo), {}, C(kClubs, kEight)}, {});
    ClickPlace(2);
    // The double click on place 0 completes the Two and Eight pair, emptying the places with the
    // stock already empty.
    game->OnDoubleClick(SimpleAdditionGame::Place(0).x + 5, SimpleAdditionGame::Place(0).y + 5);
    EXPECT_TRUE(game->IsWon()) << "a quick second click counts";
}

// ---- Take Fourteen ----

class TakeFourteenTest : public StoreGameFixture<TakeFourteenGame> {
protected:
    void Start() { StartWith(TakeFourteenGame::kGameId, {}, {}); }
    // The columns from the first on, each bottom first; every other card is
    // off the table.
    void ArrangeColumns(const std::vector<std::vector<Card>>& columns) {
        std::vector<std::pair<int, std::vector<TableCard>>> piles;
        for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
            // Each column is a pile numbered from 0, and its vector's last card is its top.
            piles.push_back({column, Up(columns[static_cast<std::size_t>(column)])});
        }
        Arrange(piles, TakeFourteenGame::kRemovedPile);
    }
    // Only a column's top can be clicked, since only the last card of a column can pair.
    void ClickColumn(int column) { Click(TopOf(column)); }
};

TEST_F(TakeFourteenTest, DealGivesTheFirstFourColumnsFiveCards) {
    Start();
    for (int column = 0; column < TakeFourteenGame::kColumns; ++column) {
        // Four columns of five and the rest of four make up the pack.
        EXPECT_EQ(game->Cards().At(column).Count(), column < 4 ? 5 : 4) << column;
    }
    EXPECT_EQ(TopOf(11), (Point{45 + 660, 180 + 75}));
    // The deal ends with a flip sound, which the tests below clear before clicking.
    EXPECT_EQ(services.sounds.back(), "flip.wav");
}

TEST_F(TakeFourteenTest, LastCardsOfTwoColumnsTotallingFourteenLeave) {
    struct Case {
        const char* name;
        std::vector<int> clicks;
        int points;
        std::vector<int> picked;
    };
    // Last cards: 7C 7H KS AD 9C 6H
    const Case cases[] = {
        {"two Sevens", {0, 1}, 10, {}},
        {"a King and an Ace", {3, 2}, 10, {}},
        {"nine and six are refused without a sound", {4, 5}, 0, {4}},
        {"the picked card again lets it go", {4, 4, 5}, 0, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        ArrangeColumns({{C(kClubs, kTwo), C(kClubs, kSeven)}, {C(kHearts, kSeven)}, {C(kSpades, K)}, {C(kDiamonds, A)},
                        {C(kClubs, kNine)}, {C(kHearts, kSix)}});
        // The deal's flip sound is cleared so only sounds from the clicks are compared.
        services.sounds.clear();
        for (const int column : c.clicks) ClickColumn(column);
        EXPECT_EQ(game->Score(), c.points);
        EXPECT_EQ(game->Picks(), c.picked);
        EXPECT_EQ(game->UndoCount(), c.points > 0 ? 1 : 0) << "a refused card takes no undo step";
        EXPECT_EQ(services.sounds, c.points > 0 ? std::vector<std::string>{"pair.wav"} : std::vector<std::string>{});
    }
    Start();
    ArrangeColumns({{C(kClubs, kTwo), C(kClubs, kSeven)}, {C(kHearts, kSeven)}, {C(kDiamonds, A)}, {C(kSpades, K)}});
    const std::string before = Piles();
    ClickColumn(0);
    ClickColumn(1);
    // Removing the Seven leaves the Two on top of column 0, where it can be picked next.
    EXPECT_EQ(CardsOf(0), std::vector<Card>{C(kClubs, kTwo)}) << "the card beneath comes free";
    ClickColumn(0);
    // Undo restores both Sevens and clears the pick made after the pair.
    game->Undo();
    EXPECT_EQ(Piles(), before);
    EXPECT_TRUE(game->Picks().empty());
    ExpectEveryCardOnce();
}

TEST_F(TakeFourteenTest, DealEndsWonWhenEveryColumnIsEmptyAndBlockedWithoutAPair) {
    Start();
    ArrangeColumns({{C(kClubs, kSeven), C(kHearts, kNine)}, {C(kHearts, kFive), C(kSpades, kSix)}});
    // Only tops count: the Seven and Five below them could make twelve at most and are out of
    // reach anyway.
    EXPECT_TRUE(game->IsFinished()) << "nine and six make fifteen";
    EXPECT_FALSE(game->IsWon());
    Start();
    // The empty middle column is an empty vector, which Arrange treats as an empty pile.
    ArrangeColumns({{C(kClubs, kSeven)}, {}, {C(kHearts, kSeven)}});
    EXPECT_FALSE(game->IsFinished());
    ClickColumn(2);
    // The double click on column 0 completes the pair of Sevens and empties every column.
    game->OnDoubleClick(TopOf(0).x + 5, TopOf(0).y + 5);
    EXPECT_TRUE(game->IsWon()) << "a quick second click counts";
}

// ---- Decade ----

class DecadeTest : public StoreGameFixture<DecadeGame> {
protected:
    void Start() { StartWith(DecadeGame::kGameId, {}, {}); }
    // Row places are piles 0 upward; the removed pile holds every card not in the row.
    void ArrangeRow(const std::vector<Card>& row) { Arrange(InPlaces(0, row), DecadeGame::kRemovedPile); }
    void ClickPlace(int place) { Click(DecadeGame::Place(place)); }
    std::vector<Card> Row() const {
        std::vector<Card> row;
        // Stops at the first empty place, so the result shows the row after it closes up and is
        // not padded with empties.
        for (int place = 0; place < DecadeGame::kPlaces && !game->Cards().At(place).Empty(); ++place) {
            row.push_back(game->Cards().At(place).Top());
        }
        return row;
    }
};

TEST_F(DecadeTest, TheWholePackLiesInTheRowWithoutADealSlide) {
    Start();
    // All 52 cards lie in the row when the deal starts.
    EXPECT_EQ(Row().size(), 52u);
    // Place 51 sits at column 12 of its line (41 + 55 × 12), on the line at y = 410.
    EXPECT_EQ(TopOf(51), (Point{41 + 55 * 12, 410}));
    // No sound plays at the start because there is no deal animation.
    EXPECT_TRUE(services.sounds.empty());
    ExpectEveryCardOnce();
}

TEST_F(DecadeTest, ThreeNeighboursTotallingTenTwentyOrThirtyLeaveAndTheRowClosesUp) {
    const Card two = C(kClubs, kTwo), three = C(kClubs, kThree), five = C(kClubs, kFive), king = C(kClubs, K),
               queen = C(kHearts, kQueen), jack = C(kHearts, kJack), ace = C(kHearts, A), nine = C(kHearts, kNine);
    struct Case {
        const char* name;
        std::vector<int> clicks;
        std::vector<Card> row;  // after the clicks
        std::vector<int> picked;
        int points;
    };
    // Row: 2 3 5 K Q J A 9
    const Case cases[] = {
        {"ten, picked out of order", {2, 0, 1}, {king, queen, jack, ace, nine}, {}, 10},
        {"thirty in picture cards", {3, 4, 5}, {two, three, five, ace, nine}, {}, 10},
        {"twenty", {5, 6, 7}, {two, three, five, king, queen}, {}, 10},
        {"three not side by side stay picked", {0, 1, 3}, {two, three, five, king, queen, jack, ace, nine}, {0, 1, 3}, 0},
        {"a total that is no multiple of ten", {1, 2, 3}, {two, three, five, king, queen, jack, ace, nine}, {1, 2, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        ArrangeRow({two, three, five, king, queen, jack, ace, nine});
        services.sounds.clear();
        for (const int place : c.clicks) ClickPlace(place);
        EXPECT_EQ(Row(), c.row);
        EXPECT_EQ(game->Picks(), c.picked);
        EXPECT_EQ(game->Score(), c.points);
        EXPECT_EQ(game->UndoCount(), c.points > 0 ? 1 : 0);
        // Sounds were cleared after arranging, so a case that scores nothing must have played no
        // sound at all.
        EXPECT_EQ(services.sounds.empty() ? "" : services.sounds.back(), c.points > 0 ? "pair.wav" : "");
        ExpectEveryCardOnce();
    }
    // Relies on the last case leaving places 1, 2 and 3 picked.
    ClickPlace(6);  // a fourth card
    EXPECT_EQ(services.sounds.back(), "nomatch1.wav");
    EXPECT_EQ(game->Picks(), (std::vector<int>{1, 2, 3}));
    // Clicking a picked card again lets it go, leaving the other two picked in their order.
    ClickPlace(2);
    EXPECT_EQ(game->Picks(), (std::vector<int>{1, 3}));
}

TEST_F(DecadeTest, UndoPutsTheThreeBackAndCostsPoints) {
    Start();
    ArrangeRow({C(kClubs, kTwo), C(kClubs, kThree), C(kClubs, kFive), C(kClubs, K)});
    const std::string before = Piles();
    // Two, Three and Five total ten. Once they leave, the King stands alone, and a single card
    // left counts as a win.
    ClickPlace(0);
    ClickPlace(1);
    ClickPlace(2);
    EXPECT_TRUE(game->IsWon()) << "one card left";
    Start();
    // Six cards leave three after the first set, so the deal goes on and the undo has a real
    // layout to restore.
    ArrangeRow({C(kClubs, kTwo), C(kClubs, kThree), C(kClubs, kFive), C(kClubs, K), C(kHearts, K), C(kClubs, kQueen)});
    const std::string six = Piles();
    ClickPlace(0);
    ClickPlace(1);
    ClickPlace(2);
    // Picks the King that slid into place 0, so the undo must also clear a pick.
    ClickPlace(0);
    game->Undo();
    EXPECT_EQ(Piles(), six);
    EXPECT_TRUE(game->Picks().empty());
    // The ten points are taken back and the undo cost is charged on top.
    EXPECT_EQ(game->Score(), -kUndoPenalty) << "an undo never gives points";
    // The four-card and six-card starts give different Piles strings, so the two layouts are
    // distinguishable.
    EXPECT_NE(before, six);
}

TEST_F(DecadeTest, DealIsOverWhenNoThreeNeighboursMakeATen) {
    Start();
    // The only neighbour triples sum to 11 and 19, neither a multiple of ten.
    ArrangeRow({C(kClubs, kTwo), C(kClubs, kThree), C(kClubs, kSix), C(kClubs, K)});
    EXPECT_TRUE(game->IsFinished());
    EXPECT_FALSE(game->IsWon());
    Start();
    ArrangeRow({C(kClubs, kTwo), C(kClubs, kThree), C(kClubs, kFive)});
    ClickPlace(0);
    ClickPlace(2);
    // The double click on the middle place completes Two, Three and Five, and the whole row
    // leaves.
    game->OnDoubleClick(DecadeGame::Place(1).x + 5, DecadeGame::Place(1).y + 5);
    EXPECT_EQ(Row().size(), 0u) << "a quick second click counts";
}

// ---- Baroness ----

class BaronessTest : public StoreGameFixture<BaronessGame> {
protected:
    void Start() { StartWith(BaronessGame::kGameId, {}, {}); }
    // The piles from the first on, each bottom first, and the stock in
    // drawing order; every other card is off the table.
    void ArrangePiles(const std::vector<std::vector<Card>>& piles, const std::vector<Card>& stock) {
        std::vector<std::pair<int, std::vector<TableCard>>> arranged;
        for (int pile = 0; pile < static_cast<int>(piles.size()); ++pile) {
            // Pile numbers start at 0, each pile bottom first; the stock is reversed into drawing
            // order.
            arranged.push_back({pile, Up(piles[static_cast<std::size_t>(pile)])});
        }
        arranged.push_back({BaronessGame::kStockPile, Down({stock.rbegin(), stock.rend()})});
        Arrange(arranged, BaronessGame::kRemovedPile);
    }
    void ClickPile(int pile) { Click(TopOf(pile)); }
    // The number of cards left in the stock.
    int Stock() const { return game->Cards().At(BaronessGame::kStockPile).Count(); }
};

TEST_F(BaronessTest, StockDealsRowsOfFiveAndItsLastTwoCardsStartTheLastPiles) {
    Start();
    // The first row of five comes from the pack at the start, leaving 47 in the stock.
    EXPECT_EQ(Stock(), 47);
    for (int pile = 0; pile < BaronessGame::kPiles; ++pile) EXPECT_EQ(game->Cards().At(pile).Count(), pile < 5 ? 1 : 0);
    // Pile 6 starts empty; its place on the table is fixed at (600, 180).
    EXPECT_EQ(TopOf(6), (Point{600, 180}));
    // Nine rows, each one undo step with its sound; the Kings and pairs
    // dealt are left where they lie.
    for (int row = 1; row <= 9; ++row) {
        services.sounds.clear();
        ClickStock();
        // Each stock click deals one card to each of the first five piles.
        EXPECT_EQ(Stock(), 47 - 5 * row);
        EXPECT_EQ(game->UndoCount(), row);
        EXPECT_EQ(services.sounds, std::vector<std::string>{"flip.wav"});
    }
    // After nine rows, two cards remain. They go to piles 5 and 6 instead of across the first
    // five.
    ClickStock();
    EXPECT_EQ(Stock(), 0);
    EXPECT_EQ(game->Cards().At(5).Count(), 1);
    EXPECT_EQ(game->Cards().At(6).Count(), 1);
    // Pile 0 holds the starting card plus one from each of the nine rows.
    EXPECT_EQ(game->Cards().At(0).Count(), 10);
    EXPECT_LE(TopOf(0).y + kCardHeight, 550) << "a full pile stays clear of the status bar";
    ExpectEveryCardOnce();
    const int undos = game->UndoCount();
    ClickStock();
    EXPECT_EQ(game->UndoCount(), undos) << "an empty stock takes no undo step";
}

TEST_F(BaronessTest, KingsLeaveAloneAndPairsTotallingThirteenTogether) {
    struct Case {
        const char* name;
        std::vector<int> clicks;
        int points;
        std::vector<int> picked;
        const char* lastSound;
    };
    // Tops: KS AH QC 6D 8C 5H
    const Case cases[] = {
        {"a King", {0}, 3, {}, "pair.wav"},
        {"Ace and Queen", {1, 2}, 5, {}, "pair.wav"},
        {"a King is never the second card", {1, 0}, 0, {1}, "nomatch1.wav"},
        {"two that miss stay picked", {3, 4}, 0, {3, 4}, ""},
        {"a third card is refused", {3, 4, 5}, 0, {3, 4}, "nomatch1.wav"},
        {"eight and five after letting go", {3, 4, 3, 5}, 5, {}, "pair.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        ArrangePiles({{C(kSpades, K)}, {C(kHearts, A)}, {C(kClubs, kQueen)}, {C(kDiamonds, kSix)}, {C(kClubs, kEight)},
                      {C(kHearts, kFive)}},
                     {C(kHearts, kTwo)});
        services.sounds.clear();
        for (const int pile : c.clicks) ClickPile(pile);
        EXPECT_EQ(game->Score(), c.points);
        EXPECT_EQ(game->Picks(), c.picked);
        EXPECT_EQ(game->UndoCount(), c.points > 0 ? 1 : 0);
        EXPECT_EQ(services.sounds.empty() ? "" : services.sounds.back(), std::string(c.lastSound));
    }
    // Relies on the last case: its pair has scored, and the Two of Hearts is still in the stock.
    ClickStock();
    EXPECT_TRUE(game->Picks().empty()) << "a stock click lets go of the picks";
    game->Undo();
    EXPECT_EQ(Stock(), 1);
    // Only the deal from the stock is undone, so the earlier pair's points stay and the undo cost
    // is charged against them.
    EXPECT_EQ(game->Score(), BaronessGame::kPairPoints - kUndoPenalty);
}

TEST_F(BaronessTest, DealEndsWhenTheStockIsEmptyAndNoKingOrPairIsOnTop) {
    struct Case {
        const char* name;
        std::vector<std::vector<Card>> piles;
        std::vector<Card> stock;
        bool over;
    };
    const Case cases[] = {
        {"cards in the stock", {{C(kClubs, kTwo)}}, {C(kClubs, kThree)}, false},
        {"a King on top", {{C(kClubs, kTwo), C(kClubs, K)}}, {}, false},
        {"a pair on top", {{C(kClubs, kTwo)}, {}, {}, {}, {}, {}, {C(kHearts, kJack)}}, {}, false},
        {"a King under another card", {{C(kClubs, K), C(kClubs, kTwo)}, {C(kHearts, kThree)}}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        ArrangePiles(c.piles, c.stock);
        EXPECT_EQ(game->IsFinished(), c.over);
        EXPECT_FALSE(game->IsWon());
    }
    Start();
    ArrangePiles({{C(kClubs, kTwo)}, {C(kHearts, kJack)}}, {});
    ClickPile(0);
    // The double click on pile 1 completes Two and Jack, and the stock is already empty.
    game->OnDoubleClick(TopOf(1).x + 5, TopOf(1).y + 5);
    EXPECT_TRUE(game->IsWon()) << "a quick second click counts";
}

// ---- Accordion ----

class AccordionTest : public StoreGameFixture<AccordionGame> {
protected:
    void Start() { StartWith(AccordionGame::kGameId, {}, {}); }
    // The places from the first on (a no-card value leaves one empty); every
    // other card lies covered under the card of place `covering`.
    void ArrangeRow(const std::vector<Card>& row, int covering) { Arrange(InPlaces(0, row), covering); }
    // Moves are tested by dragging from one place's card onto another.
    void DragPlace(int from, int to) { Drag(AccordionGame::Place(from), AccordionGame::Place(to)); }
    Card PlaceCard(int place) const { return game->Cards().At(place).Top(); }
};

TEST_F(AccordionTest, ACardGoesOntoTheFirstOrThirdCardToItsLeftOfItsRankOrSuit) {
    struct Case {
        const char* name;
        int from, to;
        bool moves;
    };
    // Row: 5C, gap, 9H, 5S, 2D, JD, 5D
    const Case cases[] = {
        {"the first card to the left, same suit", 6, 5, true},
        {"the third card to the left, same rank", 6, 3, true},
        {"the second card to the left never", 6, 4, false},
        {"the gap does not count as a card", 3, 0, false},
        {"no match", 2, 0, false},
        {"onto its own place", 4, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        ArrangeRow({C(kClubs, kFive), {}, C(kHearts, kNine), C(kSpades, kFive), C(kDiamonds, kTwo), C(kDiamonds, kJack),
                    C(kDiamonds, kFive)},
                   5);
        const Card moving = PlaceCard(c.from);
        const Card target = PlaceCard(c.to);
        services.sounds.clear();
        DragPlace(c.from, c.to);
        EXPECT_EQ(game->Score(), c.moves ? AccordionGame::kMovePoints : 0);
        EXPECT_EQ(game->UndoCount(), c.moves ? 1 : 0);
        EXPECT_EQ(PlaceCard(c.to), c.moves ? moving : target);
        EXPECT_EQ(game->Cards().At(c.from).Empty(), c.moves);
        // A refused drag plays invalid.wav, but a drop onto the card's own place plays nothing.
        const char* sound = c.moves ? "tableau.wav" : c.from == c.to ? nullptr : "invalid.wav";
        EXPECT_EQ(services.sounds, sound != nullptr ? std::vector<std::string>{sound} : std::vector<std::string>{});
        ExpectEveryCardOnce();
    }
    // Targets lists the first and third cards to the left, using -1 when there is none. From place
    // 3 the first card is at place 2 and a third does not exist.
    EXPECT_EQ(AccordionGame::Targets(game->Cards(), 6), (std::array<int, 2>{5, 3}));
    EXPECT_EQ(AccordionGame::Targets(game->Cards(), 3), (std::array<int, 2>{2, -1}));
}

TEST_F(AccordionTest, RowWrapsOntoFiveLinesOnTheTable) {
    Start();
    // Places step 55 across from x = 100, so place 10 sits at 100 + 550 = 650, the end of a line
    // of eleven.
    EXPECT_EQ(TopOf(10), (Point{650, 80}));
    // Place 11 starts the second line, 90 lower.
    EXPECT_EQ(TopOf(11), (Point{100, 170}));
    // Place 51 is the eighth card of the fifth line (from place 44): 100 + 55 × 7 = 485 and 80 +
    // 90 × 4 = 440.
    EXPECT_EQ(TopOf(51), (Point{485, 440}));
    for (int place = 0; place < AccordionGame::kPlaces; ++place) {
        // Each place must have its own hotspot group so that any card in the row can be dragged.
        const auto& groups = game->Hotspots().Groups();
        EXPECT_TRUE(std::any_of(groups.begin(), groups.end(), [&](const CardGroup& g) { return g.pile == place; }))
            << "every card can be grabbed: " << place;
    }
    EXPECT_TRUE(services.sounds.empty()) << "the pack is laid out without a deal slide";
}

TEST_F(AccordionTest, UndoUncoversTheCardAndTheDealEndsWithOnePile) {
    Start();
    ArrangeRow({C(kClubs, kFive), C(kClubs, kNine), C(kClubs, kTwo)}, 0);
    const std::string before = Piles();
    DragPlace(1, 0);
    // rbegin()[1] is the card just under the top, so the Nine now lies over the Five.
    EXPECT_EQ(game->Cards().At(0).cards.rbegin()[1].card, C(kClubs, kFive)) << "the covered card stays under";
    game->Undo();
    EXPECT_EQ(Piles(), before);
    EXPECT_EQ(game->Score(), -kUndoPenalty);

    Start();
    ArrangeRow({C(kClubs, kFive), C(kHearts, kTwo)}, 0);
    // The Two of Hearts matches the Five of Clubs neither by suit nor by rank, and there is no
    // other card to move.
    EXPECT_TRUE(game->IsFinished()) << "a Two of hearts does not match a Five of clubs";
    EXPECT_FALSE(game->IsWon());
    Start();
    ArrangeRow({C(kClubs, kFive), C(kClubs, kNine)}, 0);
    DragPlace(1, 0);
    // Only place 0 holds cards after the move. It counts as one pile even with the leftover pack
    // beneath it.
    EXPECT_TRUE(game->IsWon());
}

}  // namespace
}  // namespace quillon::test
