// The rules of the table games as the no-move analysis, hints and a solver
// use them: the legal moves of a mid-game Klondike position (target: 2 µs),
// one move applied to a table and taken back (target: 0.2 µs), and
// CheckGameOver of every game on a position some way into its deal.
//
// BM_CheckGameOverWorstCase runs the Klondike family over many random
// positions with the stock used up, so that every stage of the no-moves
// analysis runs (the run simulation of Aces Up and Whitehead included). Each
// call is timed on its own; the counters give the slowest position and the
// mean (target: under 1 ms for the slowest).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

#include "dealt_game.h"
#include "engine/table_game.h"
#include "games/klondike.h"

namespace quillon {
namespace {

constexpr int kKlondike = 31;
constexpr int kPositions = 2000;
constexpr int kRepeats = 5;
// Random legal moves played from the deal to reach a mid-game position.
constexpr int kMidGameMoves = 30;

// The deal's table after up to `count` random legal moves (fewer when the
// position offers none). Moves of cards go before stock clicks and flips, so
// that the play gets somewhere.
Table PlayedOut(const TableGame& game, int count) {
    std::mt19937 random(2024);
    Table table = game.Cards();
    std::vector<Move> moves;
    std::vector<Move> cardMoves;
    for (int i = 0; i < count; ++i) {
        moves.clear();
        game.ListMoves(table, moves);
        cardMoves.clear();
        std::copy_if(moves.begin(), moves.end(), std::back_inserter(cardMoves),
                     [](const Move& move) { return move.kind == MoveKind::Move; });
        std::vector<Move>& pool = cardMoves.empty() ? moves : cardMoves;
        if (pool.empty()) break;
        table.Apply(pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)]);
    }
    return table;
}

void BM_KlondikeListMoves(benchmark::State& state) {
    DealtGame dealt(kKlondike);
    const Table table = PlayedOut(dealt.Game(), kMidGameMoves);
    std::vector<Move> moves;
    for (auto _ : state) {
        moves.clear();
        dealt.Game().ListMoves(table, moves);
        benchmark::DoNotOptimize(moves.data());
    }
    state.counters["moves"] = static_cast<double>(moves.size());
}
BENCHMARK(BM_KlondikeListMoves);

// Each legal move of the mid-game position in turn, one per iteration.
void BM_TableApplyAndUndo(benchmark::State& state) {
    DealtGame dealt(kKlondike);
    Table table = PlayedOut(dealt.Game(), kMidGameMoves);
    std::vector<Move> moves;
    dealt.Game().ListMoves(table, moves);
    if (moves.empty()) {
        state.SkipWithError("the position has no legal move");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        Move move = moves[next];
        table.Apply(move);
        table.Undo(move);
        benchmark::DoNotOptimize(table);
        next = next + 1 == moves.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_TableApplyAndUndo);

void BM_CheckGameOver(benchmark::State& state) {
    DealtGame dealt(static_cast<int>(state.range(0)));
    TableGame& game = dealt.Game();
    if (!game.SetCards(PlayedOut(game, kMidGameMoves))) {
        state.SkipWithError("the played-out table does not fit the game");
        return;
    }
    for (auto _ : state) {
        game.CheckGameOver();
        benchmark::DoNotOptimize(game.IsFinished());
    }
}
BENCHMARK(BM_CheckGameOver)->ArgName("game")->Arg(31)->Arg(2)->Arg(58)->Arg(59)->Arg(25)->Arg(43)->Arg(44);

// All 52 cards on the table of `game`: foundations built some way up from
// the Ace, the rest spread over the waste (when the variant has one) and the
// columns, some of them face down.
Table RandomPosition(std::mt19937& random, const KlondikeGame& game, bool faceDownCards) {
    Table table;
    for (const Pile& pile : game.Cards().Piles()) table.AddPile(pile.role);
    std::vector<Card> rest;
    for (int suit = 0; suit < KlondikeGame::kFoundations; ++suit) {
        const int built = std::uniform_int_distribution<int>(0, 5)(random);
        for (int n = 0; n < built; ++n) table.Push(game.FoundationPile(suit), {suit, (kRankAce + n) % 13}, true);
        for (int n = built; n < 13; ++n) rest.push_back({suit, (kRankAce + n) % 13});
    }
    std::shuffle(rest.begin(), rest.end(), random);
    std::size_t next = 0;
    if (game.WastePile() >= 0) {
        const auto wasteCount = std::uniform_int_distribution<std::size_t>(0, std::min<std::size_t>(rest.size(), 20))(random);
        for (; next < wasteCount; ++next) table.Push(game.WastePile(), rest[next], true);
        table.Counters().lastTurn = static_cast<int>(std::min<std::size_t>(wasteCount, 3));
    }
    std::vector<std::vector<Card>> columns(KlondikeGame::kColumns);
    for (std::size_t c = 0; next < rest.size(); c = (c + 1) % columns.size()) columns[c].push_back(rest[next++]);
    for (int c = 0; c < KlondikeGame::kColumns; ++c) {
        const auto& cards = columns[static_cast<std::size_t>(c)];
        const int size = static_cast<int>(cards.size());
        const int faceDown =
            faceDownCards && size > 1 ? std::uniform_int_distribution<int>(0, size - 1)(random) : 0;
        for (int i = 0; i < size; ++i) table.Push(game.ColumnPile(c), cards[static_cast<std::size_t>(i)], i >= faceDown);
    }
    return table;
}

void BM_CheckGameOverWorstCase(benchmark::State& state) {
    const int id = static_cast<int>(state.range(0));
    DealtGame dealt(id);
    auto& game = static_cast<KlondikeGame&>(dealt.Game());
    const KlondikeVariant& variant = *FindKlondikeVariant(id);

    std::mt19937 random(12345);
    std::vector<Table> positions;
    for (int i = 0; i < kPositions; ++i) positions.push_back(RandomPosition(random, game, !variant.dealsFaceUp));
    // Every position holds the whole pack, so one that fits shows they all do.
    if (!game.SetCards(positions.front())) {
        state.SkipWithError("the random positions do not fit the game");
        return;
    }
    double worst = 0;
    double total = 0;
    std::int64_t calls = 0;
    for (auto _ : state) {
        for (const Table& position : positions) {
            state.PauseTiming();
            game.SetCards(position);
            dealt.ClearCanvasLog();
            state.ResumeTiming();
            // The fastest of a few calls, so that a moment of preemption on
            // a busy machine does not pass for a slow position.
            double seconds = std::numeric_limits<double>::max();
            for (int repeat = 0; repeat < kRepeats; ++repeat) {
                const auto start = std::chrono::steady_clock::now();
                game.CheckGameOver();
                seconds = std::min(seconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            }
            worst = std::max(worst, seconds);
            total += seconds;
            ++calls;
        }
    }
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["mean_ms"] = total * 1e3 / static_cast<double>(std::max<std::int64_t>(calls, 1));
}
BENCHMARK(BM_CheckGameOverWorstCase)->Arg(31)->Arg(2)->Arg(58)->Arg(59)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon
