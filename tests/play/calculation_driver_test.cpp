// Calculation and Four Kings played through the test driver by mouse alone.
// The dump of the deal lists the stock in order, so the whole deal is known:
// a search over the game's own table finds the moves that win it, and they
// are played by drags and stock clicks, with every card in exactly one pile
// after each of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>

#include "games/calculation.h"
#include "play_support.h"
#include "table_replay.h"

namespace quillon::play_test {
namespace {

using G = CalculationGame;

// Deals the searches below win (found once by running them over the seeds).
constexpr int kCalculationSeed = 2;
constexpr int kFourKingsSeed = 14;
constexpr int kNodeLimit = 200000;

bool IsFoundationMove(const Move& move) {
    return move.kind == MoveKind::Move && move.to >= G::FoundationPile(0) && move.to <= G::FoundationPile(3);
}

// How many cards foundation `f` takes before `card` is due on it; 13 when
// it never is.
int Wait(const G& game, const Table& table, Card card, int f) {
    int top = table.At(G::FoundationPile(f)).Top().rank;
    for (int waited = 0; waited < 13; ++waited) {
        top = RankDue(top, f + 1);
        if (top == game.EndRanks()[static_cast<std::size_t>(f)]) return 13;
        if (top == card.rank) return waited;
    }
    return 13;
}

int Wait(const G& game, const Table& table, Card card) {
    int best = 13;
    for (int f = 0; f < kCalculationFoundations; ++f) best = std::min(best, Wait(game, table, card, f));
    return best;
}

// A depth-first search. In Calculation a card that fits a foundation is
// always built, and a turned card that fits none tries the waste piles, the
// one where it lies best first (on a card wanted later than it, or on an
// empty pile); in Four Kings building comes before turning the next card.
class Search {
public:
    explicit Search(const G& game) : game_(game) {}

    bool Solve(const Table& table, std::vector<Move>& plan) {
        if (game_.GoalReached(table)) return true;
        if (++nodes_ > kNodeLimit || !seen_.insert(table.Hash()).second) return false;
        for (const Move& move : Candidates(table)) {
            Table next = table;
            Move made = move;
            next.Apply(made);
            plan.push_back(move);
            if (Solve(next, plan)) return true;
            plan.pop_back();
        }
        return false;
    }

private:
    std::vector<Move> Candidates(const Table& table) const {
        std::vector<Move> moves;
        game_.ListMoves(table, moves);
        // Calculation builds at once; Four Kings may also keep a card on the
        // waste for a later pass.
        const auto build = std::find_if(moves.begin(), moves.end(), IsFoundationMove);
        if (build != moves.end() && game_.Variant().currentCard) return {*build};
        std::vector<std::pair<int, Move>> ranked;
        for (const Move& move : moves) ranked.push_back({Rank(table, move), move});
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Move> ordered;
        for (const auto& [rank, move] : ranked) ordered.push_back(move);
        return ordered;
    }

    // Lower is better.
    int Rank(const Table& table, const Move& move) const {
        if (move.kind != MoveKind::Move) return 10;
        if (IsFoundationMove(move)) return 0;
        const Pile& waste = table.At(move.to);
        const int wait = Wait(game_, table, table.At(move.from).Top());
        if (waste.Empty()) return 20;
        const int below = Wait(game_, table, waste.Top());
        return below >= wait ? below - wait : 40 + wait - below;
    }

    const G& game_;
    std::unordered_set<std::size_t> seen_;
    int nodes_ = 0;
};

class CalculationDriverTest : public DriverTest {
protected:
    // Deals `seed`, searches a win and plays it by mouse; the table the
    // last move leaves.
    std::optional<TableDump> PlayToWin(int id, int seed) {
        std::optional<TableDump> table = StartDeal(id, seed);
        if (!table) return table;
        TableReplay replay(id);
        EXPECT_TRUE(replay.Read(*table));
        const auto& game = static_cast<const G&>(replay.Game());
        std::vector<Move> plan;
        EXPECT_TRUE(Search(game).Solve(replay.Cards(), plan)) << "seed " << seed << " is not a deal the search wins";
        Table state = replay.Cards();
        for (Move move : plan) {
            EXPECT_FALSE(table->Finished()) << table->status;
            table = PlayMove(replay.Mouse(state, move), *table);
            if (!table || HasFailure()) return std::nullopt;
            state.Apply(move);
        }
        return table;
    }
};

TEST_F(CalculationDriverTest, CalculationIsWonByMouse) {
    const std::optional<TableDump> table = PlayToWin(G::kCalculationId, kCalculationSeed);
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->Won()) << table->status;
    EXPECT_NE(table->status.find("score 240 "), std::string::npos) << table->status;
    ExpectCleanExit();
}

TEST_F(CalculationDriverTest, FourKingsIsWonByMouse) {
    const std::optional<TableDump> table = PlayToWin(G::kFourKingsId, kFourKingsSeed);
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->Won()) << table->status;
    for (int m = 0; m < kCalculationFoundations; ++m) EXPECT_EQ(table->Pile("marker" + std::to_string(m)).size(), 1u);
    ExpectCleanExit();
}

}  // namespace
}  // namespace quillon::play_test
