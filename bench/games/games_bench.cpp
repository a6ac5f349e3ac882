// CheckGameOver of the Klondike family over many random positions with the
// stock used up, so that every stage of the no-moves analysis runs (the run
// simulation of Aces Up and Whitehead included). Each call is timed on its
// own; the counters give the slowest position and the mean (target: under
// 1 ms for the slowest).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

#include "fakes.h"
#include "games/game_factory.h"
#include "games/klondike.h"

namespace quillon {
namespace {

constexpr int kPositions = 2000;
constexpr int kRepeats = 5;

// All 52 cards on the table: foundations built some way up from the Ace,
// the rest spread over the waste (when the variant has one) and the columns.
KlondikeGame::Position RandomPosition(std::mt19937& random, bool hasWaste, bool faceDownCards) {
    KlondikeGame::Position position;
    std::vector<Card> rest;
    for (int suit = 0; suit < 4; ++suit) {
        const int built = std::uniform_int_distribution<int>(0, 5)(random);
        if (built > 0) position.foundations[static_cast<std::size_t>(suit)] = {suit, (kRankAce + built - 1) % 13};
        for (int n = built; n < 13; ++n) rest.push_back({suit, (kRankAce + n) % 13});
    }
    std::shuffle(rest.begin(), rest.end(), random);
    std::size_t next = 0;
    if (hasWaste) {
        const auto wasteCount = std::uniform_int_distribution<std::size_t>(0, std::min<std::size_t>(rest.size(), 20))(random);
        position.waste.assign(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(wasteCount));
        position.lastTurn = static_cast<int>(std::min<std::size_t>(wasteCount, 3));
        next = wasteCount;
    }
    for (std::size_t c = 0; next < rest.size(); c = (c + 1) % KlondikeGame::kColumns) {
        position.columns[c].cards.push_back(rest[next++]);
    }
    for (auto& column : position.columns) {
        const int size = static_cast<int>(column.cards.size());
        if (faceDownCards && size > 1) column.faceDown = std::uniform_int_distribution<int>(0, size - 1)(random);
    }
    return position;
}

void BM_CheckGameOverWorstCase(benchmark::State& state) {
    const int id = static_cast<int>(state.range(0));
    std::ostringstream log;
    const auto folder = std::filesystem::temp_directory_path() / ("quillon-bench-" + std::to_string(getpid()));
    auto store = platform::Store::Open(folder / "registry.sqlite", log);
    test::FakeServices services;
    test::RecordingCanvas canvas;
    auto made = CreateGame(id, canvas, services, *store);
    auto& game = static_cast<KlondikeGame&>(*made);
    game.NewGame(0);
    const KlondikeVariant& variant = *FindKlondikeVariant(id);

    std::mt19937 random(12345);
    std::vector<KlondikeGame::Position> positions;
    for (int i = 0; i < kPositions; ++i) {
        positions.push_back(RandomPosition(random, !variant.dealsStockToColumns, !variant.dealsFaceUp));
    }
    double worst = 0;
    double total = 0;
    std::int64_t calls = 0;
    for (auto _ : state) {
        for (const auto& position : positions) {
            state.PauseTiming();
            game.Arrange(position, true);
            canvas.log.clear();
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
    made->CancelDrag();
    made.reset();
    store.reset();
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_CheckGameOverWorstCase)->Arg(31)->Arg(2)->Arg(58)->Arg(59)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon
