// Spider, Spiderette and Will o' the Wisp played through the test driver
// process by mouse input alone. A solver reads the whole deal from the first
// dump (face-down cards and the stock in order included) and searches the
// table model for a win; the moves become drags, clicks and double-clicks
// at the places the layout gives. After every step each card must lie in
// its piles as often as the packs hold it.
#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>

#include "engine/fan.h"
#include "games/rules.h"
#include "games/spider.h"
#include "play_support.h"

namespace quillon::play_test {
namespace {

constexpr int kSpider = 53, kSpiderette = 54, kWisp = 60;
// Deals the solver wins (found once by running it over the seeds): Spider
// with single cards allowed to the foundations, Spiderette and Will o' the
// Wisp as they come. Spider with whole suits only is rarely won; its deal
// below is played to its blocked end.
constexpr int kSpiderSingleCardsSeed = 3;
constexpr int kSpideretteSeed = 49;
constexpr int kWispSeed = 43;
constexpr int kSpiderBlockedSeed = 1;
constexpr int kSolverNodeLimit = 1'000'000;
// Where a card is grabbed: inside the strip of it that a squeezed fan still shows.
constexpr Point kGrip{kCardWidth / 2, 1};

std::string ColumnName(int c) { return "tableau" + std::to_string(c); }
std::string FoundationName(int f) { return "foundation" + std::to_string(f); }

// The piles of a Spider-family game in table order.
struct Shape {
    int foundations;
    int columns;
    int Column(int c) const { return foundations + c; }
    int Stock() const { return foundations + columns; }
};

Table TableOf(const TableDump& dump, const Shape& shape) {
    Table table;
    auto addPile = [&](PileRole role, const std::string& name) {
        const int pile = table.AddPile(role);
        for (const DumpCard& card : dump.Pile(name)) table.Push(pile, CardOf(card), card.faceUp);
    };
    for (int f = 0; f < shape.foundations; ++f) addPile(PileRole::Foundation, FoundationName(f));
    for (int c = 0; c < shape.columns; ++c) addPile(PileRole::Tableau, ColumnName(c));
    addPile(PileRole::Stock, "stock");
    return table;
}

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value); }

// A depth-first search over the table model for a line of play that clears
// the columns and the stock. Moves that cannot be worse (turning a card up,
// a whole suit out, with single cards allowed a card a foundation takes) are
// made at once; runs move only where they join their suit or free a card.
class Solver {
public:
    Solver(const Shape& shape, bool singleCards) : shape_(shape), singleCards_(singleCards) {}

    std::optional<std::vector<Move>> Solve(Table table) {
        std::vector<Move> line;
        if (Search(table, line)) return line;
        return std::nullopt;
    }

    // The moves of a position, best first; empty when nothing helps.
    std::vector<Move> Moves(const Table& table) const {
        if (const std::optional<Move> forced = ForcedMove(table)) return {*forced};
        std::vector<std::pair<int, Move>> ranked;
        AddRunMoves(table, ranked);
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<Move> moves;
        for (const auto& entry : ranked) moves.push_back(entry.second);
        if (!table.At(shape_.Stock()).Empty()) {
            moves.push_back({MoveKind::DealRow, Byte(shape_.Stock()), Byte(shape_.Column(0)), Byte(shape_.columns)});
        }
        return moves;
    }

    bool Done(const Table& table) const {
        for (int pile = shape_.Column(0); pile <= shape_.Stock(); ++pile) {
            if (!table.At(pile).Empty()) return false;
        }
        return true;
    }

private:
    int StartRank() const { return kRankAce; }

    int EmptyFoundation(const Table& table) const {
        for (int f = 0; f < shape_.foundations; ++f) {
            if (table.At(f).Empty()) return f;
        }
        return -1;
    }

    std::optional<Move> ForcedMove(const Table& table) const {
        for (int c = 0; c < shape_.columns; ++c) {
            const Pile& column = table.At(shape_.Column(c));
            if (column.Empty()) continue;
            if (!column.TopFaceUp()) return Move{MoveKind::Flip, Byte(shape_.Column(c)), Byte(shape_.Column(c))};
            const std::size_t start = RunStart(StartRank(), column.cards);
            const int empty = EmptyFoundation(table);
            if (IsCompleteSuit(StartRank(), column.From(static_cast<int>(start))) && empty >= 0) {
                return Move{MoveKind::Move, Byte(shape_.Column(c)), Byte(empty), SpiderGame::kSuitLength};
            }
            if (!singleCards_) continue;
            for (int f = 0; f < shape_.foundations; ++f) {
                const Pile& foundation = table.At(f);
                if (foundation.Count() < SpiderGame::kSuitLength && FitsFoundation(column.Top(), foundation.Top(), StartRank())) {
                    return Move{MoveKind::Move, Byte(shape_.Column(c)), Byte(f), 1};
                }
            }
        }
        return std::nullopt;
    }

    // Whole runs onto a column whose top takes them, unless they leave a
    // card they already build on for another suit; a run into the first
    // empty column when that uncovers a card it does not build on.
    void AddRunMoves(const Table& table, std::vector<std::pair<int, Move>>& ranked) const {
        int empty = -1;
        for (int c = shape_.columns - 1; c >= 0; --c) empty = table.At(shape_.Column(c)).Empty() ? c : empty;
        for (int c = 0; c < shape_.columns; ++c) {
            const Pile& column = table.At(shape_.Column(c));
            if (column.Empty()) continue;
            const int start = static_cast<int>(RunStart(StartRank(), column.cards));
            const Card moving = column.cards[static_cast<std::size_t>(start)].card;
            const bool empties = start == 0;
            const bool freesFaceDown = !empties && !column.cards[static_cast<std::size_t>(start - 1)].faceUp;
            const bool sitsOnBuild = !empties && !freesFaceDown &&
                                     SpiderBuilds(StartRank(), moving, column.cards[static_cast<std::size_t>(start - 1)].card);
            const Move base{MoveKind::Move, Byte(shape_.Column(c)), 0, Byte(column.Count() - start)};
            for (int d = 0; d < shape_.columns; ++d) {
                const Pile& target = table.At(shape_.Column(d));
                if (d == c || target.Empty() || !SpiderBuilds(StartRank(), moving, target.Top())) continue;
                const bool joinsSuit = target.Top().suit == moving.suit;
                if (sitsOnBuild && !joinsSuit) continue;
                Move move = base;
                move.to = Byte(shape_.Column(d));
                ranked.push_back({(joinsSuit ? 4 : 0) + (freesFaceDown ? 3 : 0) + (empties ? 2 : 0), move});
            }
            if (!empties && !sitsOnBuild && empty >= 0) {
                Move move = base;
                move.to = Byte(shape_.Column(empty));
                ranked.push_back({freesFaceDown ? 1 : 0, move});
            }
        }
    }

    bool Search(Table& table, std::vector<Move>& line) {
        if (Done(table)) return true;
        if (!seen_.insert(table.Hash()).second || static_cast<int>(seen_.size()) > kSolverNodeLimit) return false;
        for (Move move : Moves(table)) {
            table.Apply(move);
            line.push_back(move);
            if (Search(table, line)) return true;
            line.pop_back();
            table.Undo(move);
        }
        return false;
    }

    Shape shape_;
    bool singleCards_;
    std::unordered_set<std::size_t> seen_;
};

class SpiderDriverTest : public DriverTest {
protected:
    Shape ShapeOf(int id) const {
        const SpiderVariant* variant = FindSpiderVariant(id);
        return {variant->foundations, variant->columns};
    }

    static Point CardPlace(const Table& table, const Shape& shape, int c, int index) {
        const int count = std::max(table.At(shape.Column(c)).Count(), index + 1);
        return FanPosition(SpiderGame::ColumnPlace(c), SpiderGame::kFan, count, index, SpiderGame::kColumnBottom);
    }

    // The mouse commands of a move on `table` as it lies before it.
    static std::vector<std::string> Commands(const Table& table, const Shape& shape, const Move& move) {
        const int column = move.from - shape.foundations;
        switch (move.kind) {
            case MoveKind::DealRow: {
                const int left = table.At(shape.Stock()).Count();
                return {ClickCard(StackTop(SpiderGame::kStockPlace, left))};
            }
            case MoveKind::Flip:
                return {ClickCard(CardPlace(table, shape, column, table.At(move.from).Count() - 1))};
            case MoveKind::Move: {
                const int index = table.At(move.from).Count() - move.count;
                const Point grab = Offset(CardPlace(table, shape, column, index), kGrip);
                if (move.to < shape.foundations) return {Command("dblclick", grab)};
                const int target = move.to - shape.foundations;
                const Point drop = CardPlace(table, shape, target, table.At(move.to).Count());
                return {Drag(grab, Offset(drop, kCardCentre))};
            }
            default: return {};
        }
    }

    // Plays `line` from the deal by mouse; the dump after each move must show
    // the table the move leaves.
    void PlayLine(const Shape& shape, Table table, const std::vector<Move>& line, TableDump dump) {
        for (std::size_t step = 0; step < line.size(); ++step) {
            Move move = line[step];
            const std::vector<std::string> commands = Commands(table, shape, move);
            std::optional<TableDump> next = PlayMove(commands, dump);
            ASSERT_TRUE(next);
            table.Apply(move);
            ASSERT_TRUE(TableOf(*next, shape) == table)
                << "step " << step << ": " << commands.front() << " did not make the planned move";
            if (HasFailure()) return;
            dump = std::move(*next);
        }
    }

    void WinsByMouse(int id, int seed, bool singleCards) {
        const Shape shape = ShapeOf(id);
        packs_ = FindSpiderVariant(id)->packs;
        if (singleCards) StoreOptions(SpiderRuleOptions(), {{kSpiderSuitAssembled, 0}});
        const std::optional<TableDump> dealt = StartDeal(id, seed);
        ASSERT_TRUE(dealt);
        const Table table = TableOf(*dealt, shape);
        const std::optional<std::vector<Move>> line = Solver(shape, singleCards).Solve(table);
        ASSERT_TRUE(line) << "seed " << seed << " is not a deal the solver wins";
        driver_->Send(Screenshot("deal"));
        PlayLine(shape, table, *line, *dealt);
        const std::optional<TableDump> end = driver_->Dump();
        ASSERT_TRUE(end);
        EXPECT_TRUE(end->Won()) << end->status;
        for (int f = 0; f < shape.foundations; ++f) EXPECT_EQ(end->Pile(FoundationName(f)).size(), 13U);
        driver_->Send(Screenshot("won"));
        ExpectCleanExit();
    }
};

TEST_F(SpiderDriverTest, SpiderWithSingleCardsToTheFoundationsIsWonByMouse) {
    WinsByMouse(kSpider, kSpiderSingleCardsSeed, true);
}

TEST_F(SpiderDriverTest, SpideretteIsWonByMouse) { WinsByMouse(kSpiderette, kSpideretteSeed, false); }

TEST_F(SpiderDriverTest, WillOTheWispIsWonByMouse) { WinsByMouse(kWisp, kWispSeed, false); }

// Spider as it comes: the solver's first choice is played at every step
// until it has none left and the stock is dealt; the deal is then over by
// itself, lost.
TEST_F(SpiderDriverTest, SpiderPlayedToItsBlockedEnd) {
    const Shape shape = ShapeOf(kSpider);
    packs_ = 2;
    std::optional<TableDump> dump = StartDeal(kSpider, kSpiderBlockedSeed);
    ASSERT_TRUE(dump);
    Table table = TableOf(*dump, shape);
    Solver solver(shape, false);
    std::unordered_set<std::size_t> seen{table.Hash()};
    for (int step = 0; !dump->Finished(); ++step) {
        std::vector<Move> moves = solver.Moves(table);
        const auto fresh = FirstToUnseen(table, moves, seen);
        ASSERT_NE(fresh, moves.end()) << "the player is stuck at step " << step << " but the deal is not over";
        Move move = *fresh;
        std::optional<TableDump> next = PlayMove(Commands(table, shape, move), *dump);
        ASSERT_TRUE(next);
        table.Apply(move);
        seen.insert(table.Hash());
        ASSERT_TRUE(TableOf(*next, shape) == table) << "step " << step << " did not make the planned move";
        if (step == 40) driver_->Send(Screenshot("mid"));
        dump = std::move(next);
    }
    EXPECT_FALSE(dump->Won());
    EXPECT_TRUE(dump->Pile("stock").empty());
    driver_->Send(Screenshot("blocked"));
    EXPECT_EQ(driver_->Finish(), 0);
}

}  // namespace
}  // namespace quillon::play_test
