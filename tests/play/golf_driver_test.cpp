// Golf played through the test driver process by mouse clicks alone. A solver
// reads the whole deal from the first dump (the dump lists the stock in
// order) and plans a win; a greedy player plays a deal that cannot be won to
// its blocked end. After every move each card must lie in exactly one pile.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <unordered_set>

#include "games/golf.h"
#include "play_support.h"

namespace quillon::play_test {
namespace {

constexpr int kGolf = 25;
// Deals the solver wins (found once by running it over the seeds) and one it
// proves lost.
constexpr int kWinningSeed = 50;
constexpr int kLostSeed = 28;
constexpr int kColumns = GolfGame::kMaxColumns;
constexpr int kNoCard = -1;

constexpr int kGolfKing = 12;

// Golf counts the Ace low and the King high: Ace 0 .. King 12.
int GolfRank(const DumpCard& card) { return (RankCode(card) + 1) % 13; }

// The default rules: one rank up or down, nothing on a King; an empty
// foundation (kNoCard) takes any card.
bool Plays(const DumpCard& card, int topRank) {
    if (topRank == kNoCard) return true;
    return topRank != kGolfKing && std::abs(GolfRank(card) - topRank) == 1;
}

// A deal as read from its first dump.
struct GolfDeal {
    std::array<std::vector<DumpCard>, kColumns> columns;
    std::vector<DumpCard> stock;  // in drawing order

    explicit GolfDeal(const TableDump& table) {
        for (int c = 0; c < kColumns; ++c) columns[static_cast<std::size_t>(c)] = table.Pile("tableau" + std::to_string(c));
        const auto& shoe = table.Pile("stock");
        stock.assign(shoe.rbegin(), shoe.rend());
    }
};

// What is left: the height of each column, the stock cards turned, and the
// rank of the foundation's top card, which is all the rule looks at.
struct State {
    std::array<int, kColumns> heights{};
    int turned = 0;
    int topRank = kNoCard;

    std::uint64_t Key() const {
        std::uint64_t key = 0;
        for (const int h : heights) key = key * 8 + static_cast<std::uint64_t>(h);
        key = key * 32 + static_cast<std::uint64_t>(turned);
        return key * 16 + static_cast<std::uint64_t>(topRank + 1);
    }
};

// A column number, or kColumns for a stock click.
using Move = int;

class Golf {
public:
    explicit Golf(const GolfDeal& deal) : deal_(deal) {
        for (int c = 0; c < kColumns; ++c) {
            start_.heights[static_cast<std::size_t>(c)] = static_cast<int>(deal.columns[static_cast<std::size_t>(c)].size());
        }
    }

    const State& Start() const { return start_; }

    // Column plays first, then the stock.
    std::vector<Move> Moves(const State& s) const {
        std::vector<Move> moves;
        for (int c = 0; c < kColumns; ++c) {
            const int h = s.heights[static_cast<std::size_t>(c)];
            if (h > 0 && Plays(Exposed(s, c), s.topRank)) moves.push_back(c);
        }
        if (s.turned < static_cast<int>(deal_.stock.size())) moves.push_back(kColumns);
        return moves;
    }

    State Apply(State s, Move move) const {
        if (move == kColumns) {
            s.topRank = GolfRank(deal_.stock[static_cast<std::size_t>(s.turned++)]);
        } else {
            s.topRank = GolfRank(Exposed(s, move));
            --s.heights[static_cast<std::size_t>(move)];
        }
        return s;
    }

    std::optional<std::vector<Move>> Solve() {
        std::vector<Move> plan;
        if (Search(start_, plan)) return plan;
        return std::nullopt;
    }

    std::string Click(const State& s, Move move) const {
        if (move == kColumns) {
            return ClickCard(StackTop(GolfGame::kStockPlace, static_cast<int>(deal_.stock.size()) - s.turned));
        }
        const int h = s.heights[static_cast<std::size_t>(move)];
        return ClickCard(Offset(GolfGame::ColumnPlace(move), {0, GolfGame::kFan.y * (h - 1)}));
    }

private:
    const DumpCard& Exposed(const State& s, int column) const {
        const int h = s.heights[static_cast<std::size_t>(column)];
        return deal_.columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(h - 1)];
    }

    bool Search(const State& s, std::vector<Move>& plan) {
        if (std::all_of(s.heights.begin(), s.heights.end(), [](int h) { return h == 0; })) return true;
        if (!seen_.insert(s.Key()).second) return false;
        for (const Move move : Moves(s)) {
            plan.push_back(move);
            if (Search(Apply(s, move), plan)) return true;
            plan.pop_back();
        }
        return false;
    }

    const GolfDeal& deal_;
    State start_;
    std::unordered_set<std::uint64_t> seen_;
};

class GolfDriverTest : public DriverTest {
protected:
    // Deals the winning seed and plays the solver's plan by clicks; the table
    // after the last click, which the win screen is showing over.
    std::optional<TableDump> PlayToWin() {
        std::optional<TableDump> table = StartDeal(kGolf, kWinningSeed);
        if (!table) return table;
        const GolfDeal deal(*table);
        Golf golf(deal);
        const std::optional<std::vector<Move>> plan = golf.Solve();
        EXPECT_TRUE(plan) << "seed " << kWinningSeed << " is not a deal the solver wins";
        if (!plan) return std::nullopt;
        State state = golf.Start();
        for (const Move move : *plan) {
            EXPECT_FALSE(table->Finished()) << table->status;
            table = PlayMove({golf.Click(state, move)}, *table);
            if (!table || HasFailure()) return std::nullopt;
            state = golf.Apply(state, move);
        }
        return table;
    }
};

TEST_F(GolfDriverTest, ADealIsWonByClicks) {
    const std::optional<TableDump> table = PlayToWin();
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->Won()) << table->status;
    EXPECT_TRUE(table->Finished());
    for (int c = 0; c < kColumns; ++c) EXPECT_TRUE(table->Pile("tableau" + std::to_string(c)).empty());
    ExpectCleanExit();
}

// The win screen comes with the next tick of the score panel after the winning
// click. However that screen ends (the parameter's lines), one click on Close
// closes the high-score window that follows, so the next start deals afresh.
class GolfAfterAWinTest : public GolfDriverTest, public testing::WithParamInterface<const char*> {};

TEST_P(GolfAfterAWinTest, TheHighScoreWindowAnswersItsFirstClick) {
    constexpr Point kCloseButton{265, 405};
    const std::optional<TableDump> won = PlayToWin();
    ASSERT_TRUE(won && won->Won());
    driver_->Send("tick");
    driver_->Send(GetParam());
    driver_->Send(Command("click", kCloseButton));
    driver_->Send("start " + std::to_string(kGolf));
    const std::optional<TableDump> next = driver_->Dump();
    ASSERT_TRUE(next) << Errors();
    EXPECT_FALSE(next->Finished()) << "still the won deal: " << next->status;
    ExpectCleanExit();
}

INSTANTIATE_TEST_SUITE_P(EndScreenEnds, GolfAfterAWinTest,
                         testing::Values("advance 5", "advance 2\nkey SPACE", "advance 2\nclick 400 300"));

TEST_F(GolfDriverTest, ADealThatCannotBeWonEndsBlocked) {
    std::optional<TableDump> table = StartDeal(kGolf, kLostSeed);
    ASSERT_TRUE(table);
    const GolfDeal deal(*table);
    Golf golf(deal);
    ASSERT_FALSE(golf.Solve()) << "seed " << kLostSeed << " can be won";
    State state = golf.Start();
    bool shotTaken = false;
    while (!table->Finished()) {
        const std::vector<Move> moves = golf.Moves(state);
        ASSERT_FALSE(moves.empty()) << "no move left, yet the deal goes on: " << table->status;
        table = PlayMove({golf.Click(state, moves.front())}, *table);
        if (!table || HasFailure()) return;
        state = golf.Apply(state, moves.front());
        if (!shotTaken && state.turned == 5) {
            driver_->Send("tick 2");
            driver_->Send(Screenshot("played"));
            shotTaken = true;
        }
    }
    EXPECT_FALSE(table->Won()) << table->status;
    EXPECT_TRUE(table->Pile("stock").empty()) << "a deal is never over while the stock has cards";
    ExpectCleanExit();

    // The screenshot shows the foundation fanned to the right of the stock.
    const Png shot(ShotFile("played"));
    ASSERT_EQ(shot.Width(), kTableWidth);
    const Point foundationTop = Offset(GolfGame::kFoundationPlace, {GolfGame::kFoundationFan.x * 4, 0});
    EXPECT_FALSE(IsTableGreen(shot.At(Offset(foundationTop, {kCardWidth - 3, 3})))) << "the top foundation card";
}

}  // namespace
}  // namespace quillon::play_test
