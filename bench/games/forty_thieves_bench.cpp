// The no-move analysis of the Forty Thieves family, which runs after every
// move and must answer within a few milliseconds whatever the table holds.
// Its slowest answers are those where the quick reckoning of the cards that
// could come on top cannot rule progress out and the search of
// rearrangements looks at all FortyThievesGame::kSearchPositions positions
// its bound allows.
//
// BM_ThievesNoMoveRandom times it on many random positions of each game with
// the stock used up: the foundations built some way, the rest of both packs
// spread over the waste, the reserve places (Octave) and the columns, with
// face-down cards where the game deals them. BM_ThievesNoMoveWorstCase times
// positions built to reach the bound: every Ace buried at the bottom of a
// column under a dozen face-up cards and nothing on the foundations, in the
// games with the most rearrangements to try (alternating colours, runs and
// foundation cards taken back in Emperor and Midshipman, eight empty reserve
// places in Octave); the slowest of them search the whole bound. Each call
// is timed on its own, the fastest of a few repeats; the counters give the
// slowest position and the mean (target: under 3 ms for the slowest).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <random>
#include <vector>

#include "dealt_game.h"
#include "games/forty_thieves.h"
#include "games/rules.h"

namespace quillon {
namespace {

constexpr int kRandomPositions = 300;
constexpr int kRepeats = 5;
constexpr int kEmperor = 18, kMidshipman = 35, kOctave = 39;

struct Timing {
    double worst = 0;
    double total = 0;
    int calls = 0;
};

void Time(const FortyThievesGame& game, const Table& position, Timing& timing) {
    double seconds = std::numeric_limits<double>::max();
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(game.HasMoveLeft(position));
        seconds = std::min(seconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    timing.worst = std::max(timing.worst, seconds);
    timing.total += seconds;
    ++timing.calls;
}

void Report(benchmark::State& state, const Timing& timing) {
    state.counters["worst_ms"] = timing.worst * 1e3;
    state.counters["mean_ms"] = timing.total * 1e3 / std::max(timing.calls, 1);
}

// An empty table of the game's piles.
Table EmptyTable(const FortyThievesGame& game) {
    Table table;
    for (const Pile& pile : game.Cards().Piles()) table.AddPile(pile.role);
    table.Counters() = game.Cards().Counters();
    table.Counters().recyclesUsed = 0;
    return table;
}

std::vector<Card> BothPacks() {
    std::vector<Card> cards;
    for (int pack = 0; pack < 2; ++pack) {
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = 0; rank < kRanksPerSuit; ++rank) cards.push_back({suit, rank});
        }
    }
    return cards;
}

Table RandomPosition(std::mt19937& random, const FortyThievesGame& game) {
    Table table = EmptyTable(game);
    const int startRank = game.StartRank();
    std::vector<Card> rest = BothPacks();
    for (int f = 0; f < FortyThievesGame::kFoundations; ++f) {
        const int built = std::uniform_int_distribution<int>(game.Rules().filledIn ? 1 : 0, 6)(random);
        for (int n = 0; n < built; ++n) {
            const Card card{f % 4, (startRank + n) % kRanksPerSuit};
            table.Push(FortyThievesGame::FoundationPile(f), card, true);
            rest.erase(std::find(rest.begin(), rest.end(), card));
        }
    }
    std::shuffle(rest.begin(), rest.end(), random);
    std::size_t next = 0;
    const auto waste = std::uniform_int_distribution<std::size_t>(0, game.Variant().turnsOntoEmptyWaste ? 1 : 20)(random);
    for (; next < waste; ++next) table.Push(FortyThievesGame::kWastePile, rest[next], true);
    for (int r = 0; r < game.Variant().reservePlaces; ++r) {
        if (std::uniform_int_distribution<int>(0, 2)(random) > 0) table.Push(game.ReservePile(r), rest[next++], true);
    }
    const int columns = game.Rules().columns;
    std::vector<std::vector<Card>> cards(static_cast<std::size_t>(columns));
    for (std::size_t c = 0; next < rest.size(); c = (c + 1) % cards.size()) cards[c].push_back(rest[next++]);
    for (int c = 0; c < columns; ++c) {
        const auto& column = cards[static_cast<std::size_t>(c)];
        const int size = static_cast<int>(column.size());
        const int faceDown = std::uniform_int_distribution<int>(0, std::min(game.Rules().rowsFaceDown, size - 1))(random);
        for (int i = 0; i < size; ++i) {
            table.Push(FortyThievesGame::ColumnPile(c), column[static_cast<std::size_t>(i)], i >= faceDown);
        }
    }
    return table;
}

// Every start card at the bottom of a column, the other cards dealt over
// them in a fixed shuffle, all face up; nothing anywhere else.
Table BuriedStartCards(const FortyThievesGame& game, unsigned seed) {
    Table table = EmptyTable(game);
    const int startRank = game.StartRank();
    std::vector<Card> rest = BothPacks();
    std::vector<Card> bottoms;
    std::copy_if(rest.begin(), rest.end(), std::back_inserter(bottoms), [&](Card c) { return c.rank == startRank; });
    std::erase_if(rest, [&](Card c) { return c.rank == startRank; });
    std::mt19937 random(seed);
    std::shuffle(rest.begin(), rest.end(), random);
    const int columns = game.Rules().columns;
    for (int c = 0; c < columns; ++c) {
        if (static_cast<std::size_t>(c) < bottoms.size()) table.Push(FortyThievesGame::ColumnPile(c), bottoms[static_cast<std::size_t>(c)], true);
    }
    // Columns beyond the eighth start with ordinary cards; start cards
    // beyond the columns go under the first ones.
    for (std::size_t b = static_cast<std::size_t>(columns); b < bottoms.size(); ++b) rest.insert(rest.begin(), bottoms[b]);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        table.Push(FortyThievesGame::ColumnPile(static_cast<int>(i % static_cast<std::size_t>(columns))), rest[i], true);
    }
    return table;
}

void BM_ThievesNoMoveRandom(benchmark::State& state) {
    const int id = static_cast<int>(state.range(0));
    DealtGame dealt(id);
    const auto& game = static_cast<const FortyThievesGame&>(dealt.Game());
    std::mt19937 random(2718);
    std::vector<Table> positions;
    for (int i = 0; i < kRandomPositions; ++i) positions.push_back(RandomPosition(random, game));
    Timing timing;
    for (auto _ : state) {
        for (const Table& position : positions) Time(game, position, timing);
    }
    Report(state, timing);
}
BENCHMARK(BM_ThievesNoMoveRandom)
    ->ArgName("game")
    ->Arg(21)->Arg(32)->Arg(33)->Arg(34)->Arg(38)->Arg(46)->Arg(27)->Arg(18)->Arg(35)->Arg(39)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_ThievesNoMoveWorstCase(benchmark::State& state) {
    DealtGame dealt(static_cast<int>(state.range(0)));
    const auto& game = static_cast<const FortyThievesGame&>(dealt.Game());
    std::vector<Table> positions;
    for (unsigned seed = 1; seed <= 20; ++seed) positions.push_back(BuriedStartCards(game, seed));
    Timing timing;
    for (auto _ : state) {
        for (const Table& position : positions) Time(game, position, timing);
    }
    Report(state, timing);
}
BENCHMARK(BM_ThievesNoMoveWorstCase)
    ->ArgName("game")
    ->Arg(kEmperor)->Arg(kMidshipman)->Arg(kOctave)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon
