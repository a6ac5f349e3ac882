// Pyramid played through the test driver process by mouse clicks alone. A
// solver reads the whole deal from the first dump (the dump lists the stock
// in order) and plans a win; a greedy player plays a deal that cannot be won
// to its blocked end. After every move each card must lie in exactly one pile.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "app/game_menu.h"
#include "engine/fan.h"
#include "engine/solitaire_game.h"
#include "games/pyramid.h"
#include "play_support.h"

namespace quillon::play_test {
namespace {

constexpr int kPyramidI = 43, kPyramidII = 44;
// Deals the solver wins (found once by running it over the seeds) and one it
// proves lost.
constexpr int kWinningSeedI = 40;
constexpr int kWinningSeedII = 1;
constexpr int kLostSeedI = 5;
constexpr int kSolverNodeLimit = 500'000;
constexpr int kKingPip = 13;

using Rules = PyramidGame::DealRules;

int CellIndex(int row, int column) { return row * (row + 1) / 2 + column; }

// A deal as read from its first dump: the pyramid cells, the extra row and
// the stock in drawing order.
struct PyramidDeal {
    Rules rules;
    std::vector<DumpCard> cells;
    std::vector<DumpCard> extra;
    std::vector<DumpCard> stock;

    explicit PyramidDeal(const TableDump& table) {
        rules.rows = table.piles.count("pyramid6.0") != 0 ? 7 : 6;
        rules.extraRow = table.piles.count("extra0") != 0;
        for (int row = 0; row < rules.rows; ++row) {
            for (int column = 0; column <= row; ++column) {
                cells.push_back(table.Pile("pyramid" + std::to_string(row) + "." + std::to_string(column)).at(0));
            }
        }
        for (int column = 0; rules.extraRow && column < rules.rows; ++column) {
            extra.push_back(table.Pile("extra" + std::to_string(column)).at(0));
        }
        const auto& shoe = table.Pile("stock");
        stock.assign(shoe.rbegin(), shoe.rend());
    }
};

// What is left of a deal: present cells and extra cards as bits, the stock
// cards turned so far, and the turned cards taken away.
struct State {
    std::uint32_t cells = 0;
    std::uint32_t extra = 0;
    int turned = 0;
    std::uint64_t stockGone = 0;

    bool operator<(const State& o) const {
        return std::tie(cells, extra, turned, stockGone) < std::tie(o.cells, o.extra, o.turned, o.stockGone);
    }
};

enum class Kind { Cell, Extra, Stock };
struct Spot {
    Kind kind;
    int index;  // cell index, extra column or stock card
};

// One move: one or two cards taken away, or (no cards) a stock click.
struct Move {
    std::vector<Spot> cards;
};

class Pyramid {
public:
    explicit Pyramid(const PyramidDeal& deal) : deal_(deal) {
        start_.cells = (1u << deal.cells.size()) - 1;
        start_.extra = (1u << deal.extra.size()) - 1;
    }

    const State& Start() const { return start_; }

    // The cards a click can take in `s`.
    std::vector<Spot> Free(const State& s) const {
        std::vector<Spot> spots;
        const int rows = deal_.rules.rows;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column <= row; ++column) {
                const int i = CellIndex(row, column);
                if (!Has(s.cells, i)) continue;
                if (row == rows - 1 ||
                    (!Has(s.cells, CellIndex(row + 1, column)) && !Has(s.cells, CellIndex(row + 1, column + 1)))) {
                    spots.push_back({Kind::Cell, i});
                }
            }
        }
        for (int column = 0; column < static_cast<int>(deal_.extra.size()); ++column) {
            if (Has(s.extra, column)) spots.push_back({Kind::Extra, column});
        }
        if (s.turned > 0 && !Gone(s, s.turned - 1)) spots.push_back({Kind::Stock, s.turned - 1});
        if (const int last = WasteLast(s); last >= 0) spots.push_back({Kind::Stock, last});
        return spots;
    }

    const DumpCard& CardOf(const Spot& spot) const {
        if (spot.kind == Kind::Cell) return deal_.cells[static_cast<std::size_t>(spot.index)];
        if (spot.kind == Kind::Extra) return deal_.extra[static_cast<std::size_t>(spot.index)];
        return deal_.stock[static_cast<std::size_t>(spot.index)];
    }

    State Apply(State s, const Move& move) const {
        if (move.cards.empty()) ++s.turned;
        for (const Spot& spot : move.cards) {
            if (spot.kind == Kind::Cell) s.cells &= ~(1u << spot.index);
            if (spot.kind == Kind::Extra) s.extra &= ~(1u << spot.index);
            if (spot.kind == Kind::Stock) s.stockGone |= 1ull << spot.index;
        }
        return s;
    }

    // The moves worth trying, best first: a free King is always worth taking
    // at once, so it is then the only move.
    std::vector<Move> Moves(const State& s) const {
        const std::vector<Spot> free = Free(s);
        for (const Spot& spot : free) {
            if (Pip(CardOf(spot)) == kKingPip) return {Move{{spot}}};
        }
        std::vector<Move> moves;
        for (std::size_t a = 0; a < free.size(); ++a) {
            for (std::size_t b = a + 1; b < free.size(); ++b) {
                if (Pip(CardOf(free[a])) + Pip(CardOf(free[b])) == PyramidGame::kPairTotal) {
                    moves.push_back(Move{{free[a], free[b]}});
                }
            }
        }
        if (s.turned < static_cast<int>(deal_.stock.size())) moves.push_back(Move{});
        return moves;
    }

    // A plan that empties the pyramid, or nothing when there is none or the
    // search gave up.
    std::optional<std::vector<Move>> Solve() {
        std::vector<Move> plan;
        if (Search(start_, plan)) return plan;
        return std::nullopt;
    }
    // The search looked at every position it could reach.
    bool Exhausted() const { return static_cast<int>(seen_.size()) <= kSolverNodeLimit; }

    // Mouse commands of a move in state `s`.
    std::vector<std::string> Clicks(const State& s, const Move& move) const {
        if (move.cards.empty()) {
            return {ClickCard(StackTop(PyramidGame::kStockPlace, static_cast<int>(deal_.stock.size()) - s.turned))};
        }
        std::vector<std::string> clicks;
        for (const Spot& spot : move.cards) clicks.push_back(ClickCard(PlaceOf(s, spot)));
        return clicks;
    }

private:
    static bool Has(std::uint32_t bits, int i) { return (bits >> i & 1u) != 0; }
    static bool Gone(const State& s, int card) { return (s.stockGone >> card & 1ull) != 0; }

    // The card on top of the waste column: the last turned card still there
    // that is not the waste top.
    static int WasteLast(const State& s) {
        for (int i = s.turned - 2; i >= 0; --i) {
            if (!Gone(s, i)) return i;
        }
        return -1;
    }

    Point PlaceOf(const State& s, const Spot& spot) const {
        if (spot.kind == Kind::Cell) {
            int row = 0;
            while (CellIndex(row + 1, 0) <= spot.index) ++row;
            return PyramidGame::CellPlace(deal_.rules, row, spot.index - CellIndex(row, 0));
        }
        if (spot.kind == Kind::Extra) return PyramidGame::ExtraRowPlace(deal_.rules, spot.index);
        if (spot.index == s.turned - 1) return PyramidGame::kWasteTopPlace;
        int count = 0;
        for (int i = 0; i < s.turned - 1; ++i) count += Gone(s, i) ? 0 : 1;
        return PyramidGame::WastePileCardPlace(count, count - 1);
    }

    bool Search(const State& s, std::vector<Move>& plan) {
        if (s.cells == 0) return true;
        if (!seen_.insert(s).second || static_cast<int>(seen_.size()) > kSolverNodeLimit) return false;
        for (const Move& move : Moves(s)) {
            plan.push_back(move);
            if (Search(Apply(s, move), plan)) return true;
            plan.pop_back();
        }
        return false;
    }

    const PyramidDeal& deal_;
    State start_;
    std::set<State> seen_;
};

class PyramidDriverTest : public DriverTest {
protected:
    void PlaysToAWin(int id, int seed) {
        std::optional<TableDump> table = StartDeal(id, seed);
        ASSERT_TRUE(table);
        const PyramidDeal deal(*table);
        Pyramid pyramid(deal);
        const std::optional<std::vector<Move>> plan = pyramid.Solve();
        ASSERT_TRUE(plan) << "seed " << seed << " is not a deal the solver wins";
        State state = pyramid.Start();
        for (const Move& move : *plan) {
            ASSERT_FALSE(table->Finished()) << table->status;
            table = PlayMove(pyramid.Clicks(state, move), *table);
            if (!table || HasFailure()) return;
            state = pyramid.Apply(state, move);
        }
        EXPECT_TRUE(table->Won()) << table->status;
        EXPECT_TRUE(table->Finished());
        for (int i = 0; i < static_cast<int>(deal.cells.size()); ++i) {
            int row = 0;
            while (CellIndex(row + 1, 0) <= i) ++row;
            EXPECT_TRUE(table->Pile("pyramid" + std::to_string(row) + "." + std::to_string(i - CellIndex(row, 0))).empty());
        }
        ExpectCleanExit();
    }
};

TEST_F(PyramidDriverTest, PyramidOneIsWonByClicks) { PlaysToAWin(kPyramidI, kWinningSeedI); }

TEST_F(PyramidDriverTest, PyramidTwoIsWonByClicksWithItsExtraRow) { PlaysToAWin(kPyramidII, kWinningSeedII); }

TEST_F(PyramidDriverTest, ADealThatCannotBeWonEndsBlocked) {
    std::optional<TableDump> table = StartDeal(kPyramidI, kLostSeedI);
    ASSERT_TRUE(table);
    const PyramidDeal deal(*table);
    Pyramid pyramid(deal);
    ASSERT_FALSE(pyramid.Solve()) << "seed " << kLostSeedI << " can be won";
    ASSERT_TRUE(pyramid.Exhausted()) << "seed " << kLostSeedI << " is too large to prove lost";
    // The greedy player: a King, else the first pair, else the stock.
    State state = pyramid.Start();
    while (!table->Finished()) {
        const std::vector<Move> moves = pyramid.Moves(state);
        ASSERT_FALSE(moves.empty()) << "no move left, yet the deal goes on: " << table->status;
        table = PlayMove(pyramid.Clicks(state, moves.front()), *table);
        if (!table || HasFailure()) return;
        state = pyramid.Apply(state, moves.front());
    }
    EXPECT_FALSE(table->Won()) << table->status;
    EXPECT_TRUE(table->Pile("stock").empty()) << "the first pass is always turned to its end";
    ExpectCleanExit();
}

// A stock click with the waste top empty turns a card beside the selected
// last waste card, which stays selected; the next click lays the waste top
// onto it and lets it go.
TEST_F(PyramidDriverTest, AStockClickKeepsTheSelectedWasteCardWhileItStaysUncovered) {
    const std::string stockClick = "click 125 110";
    ASSERT_TRUE(StartDeal(kPyramidI, kLostSeedI));
    driver_->Send("command " + std::to_string(app::kCommandAutoGameOver));  // no automatic end
    driver_->Send(stockClick);
    driver_->Send(stockClick);
    driver_->Send("command " + std::to_string(kCommandUndo));
    driver_->Send("click 205 190");  // the one waste card
    const std::optional<TableDump> selected = driver_->Dump();
    ASSERT_TRUE(selected) << Errors();
    ASSERT_EQ(selected->Pile("waste").size(), 1U);
    ASSERT_TRUE(selected->Pile("wastetop").empty());
    EXPECT_TRUE(selected->Pile("waste").back().selected) << selected->Pile("waste").back();

    driver_->Send(stockClick);
    const std::optional<TableDump> turned = driver_->Dump();
    ASSERT_TRUE(turned) << Errors();
    EXPECT_EQ(turned->Pile("wastetop").size(), 1U);
    EXPECT_EQ(turned->Pile("waste"), selected->Pile("waste"));

    driver_->Send(stockClick);
    const std::optional<TableDump> covered = driver_->Dump();
    ASSERT_TRUE(covered) << Errors();
    ASSERT_EQ(covered->Pile("waste").size(), 2U);
    EXPECT_FALSE(covered->Pile("waste").front().selected);
    ExpectCleanExit();
}

TEST_F(PyramidDriverTest, ScreenshotsShowTheSelectionDarkAndTheWasteColumnOnTheTable) {
    StoreOptions(PyramidRuleOptions(), {{kPyramidSevenRows, 0}});
    std::optional<TableDump> table = StartDeal(kPyramidI, kWinningSeedI);
    ASSERT_TRUE(table);
    const PyramidDeal deal(*table);
    ASSERT_EQ(deal.rules.rows, 6);
    // A bottom-row card that a click selects rather than removes.
    int column = 0;
    while (Pip(deal.cells[static_cast<std::size_t>(CellIndex(5, column))]) == kKingPip) ++column;
    const Point corner = PyramidGame::CellPlace(deal.rules, 5, column);
    driver_->Send(ClickCard(corner));
    driver_->Send("tick 2");
    driver_->Send(Screenshot("selected"));
    driver_->Send(ClickCard(corner));
    // The whole stock turned: the waste column holds all but the waste top.
    const int stock = static_cast<int>(deal.stock.size());
    for (int left = stock; left > 0; --left) driver_->Send(ClickCard(StackTop(PyramidGame::kStockPlace, left)));
    driver_->Send("tick 2");
    driver_->Send(Screenshot("waste"));
    table = driver_->Dump();
    ASSERT_TRUE(table);
    EXPECT_EQ(static_cast<int>(table->Pile("waste").size()), stock - 1);
    EXPECT_EQ(driver_->Finish(), 0);

    const Png selected(ShotFile("selected"));
    const Png waste(ShotFile("waste"));
    ASSERT_EQ(selected.Width(), kTableWidth);
    ASSERT_EQ(waste.Width(), kTableWidth);
    EXPECT_LT(WhiteShare(selected, corner), WhiteShare(waste, corner) / 4)
        << "the selected card is drawn dark, and normal again once let go";
    const Point last = PyramidGame::WastePileCardPlace(stock - 1, stock - 2);
    EXPECT_EQ(last.y + kCardHeight, kTableHeight) << "the last waste card ends at the table's edge";
    EXPECT_GT(WhiteShare(waste, last), 0.3) << "the last waste card is shown";
    EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace quillon::play_test
