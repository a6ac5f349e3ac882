// Shuffle, one undo snapshot written to disk and read back, and a pick-up hit
// test over a crowded table.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <vector>

#include "engine/card_shoe.h"
#include "engine/hotspots.h"
#include "engine/snapshot.h"
#include "engine/undo_files.h"

namespace quillon {
namespace {

class FixedClock : public CalendarClock {
public:
    std::int64_t NowSeconds() const override { return 1'700'000'000; }
};

void BM_ShuffleTwoPacks(benchmark::State& state) {
    const FixedClock clock;
    CardShoe shoe(clock);
    shoe.SetPacks(2);
    for (auto _ : state) {
        shoe.Shuffle();
        benchmark::DoNotOptimize(shoe.Peek(0));
    }
}
BENCHMARK(BM_ShuffleTwoPacks);

// A snapshot the size of a large game's: the whole shoe, both auxiliary lists
// and thirteen piles written whole; then read back, checked and removed, as
// one move and its undo do.
void BM_SnapshotWriteAndRead(benchmark::State& state) {
    const FixedClock clock;
    CardShoe shoe(clock);
    shoe.SetPacks(2);
    std::array<std::array<Card, 52>, 13> piles{};
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quillon-engine-bench-" + std::to_string(::getpid()));
    UndoFiles files(folder);
    for (auto _ : state) {
        SnapshotWriter writer;
        shoe.Save(writer);
        writer.WriteCardList({});
        writer.WriteCardList({});
        for (const auto& pile : piles) writer.WriteCards(pile);
        files.Write(1, writer.Bytes());

        const auto bytes = files.Read(1);
        SnapshotReader reader(*bytes);
        CardShoe loaded = shoe;
        std::vector<Card> aux;
        loaded.Load(reader);
        reader.ReadCardList(aux, CardShoe::kCapacity);
        reader.ReadCardList(aux, CardShoe::kCapacity);
        for (auto& pile : piles) reader.ReadCards(pile);
        benchmark::DoNotOptimize(reader.Complete());
        // As an undo does: the number read is used up.
        files.Remove(1);
    }
    state.counters["bytes"] = static_cast<double>(CardShoe::kSnapshotBytes + 8 + 13 * 52 * 8);
    files.RemoveAll();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SnapshotWriteAndRead)->Unit(benchmark::kMicrosecond);

void BM_HitTestSixtyGroups(benchmark::State& state) {
    HotspotRegistry registry;
    const std::array<Card, 13> run{};
    for (int column = 0; column < 6; ++column) {
        for (int card = 9; card >= 0; --card) {
            registry.AddCardGroup(20 + 110 * column, 100 + 20 * card,
                                  std::span(run).subspan(0, static_cast<std::size_t>(10 - card)));
        }
    }
    // A miss walks all sixty records.
    for (auto _ : state) benchmark::DoNotOptimize(registry.FindCardGroupAt(790, 590));
}
BENCHMARK(BM_HitTestSixtyGroups);

}  // namespace
}  // namespace quillon
