// Undo snapshots of every built game, read through the table model alone: a
// table read from any bytes holds exactly the cards of the deal it replaces,
// and writing it again gives bytes that read back to the same table.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/snapshot.h"
#include "engine/table_game.h"
#include "fakes.h"
#include "fuzz_support.h"
#include "app/rule_settings.h"
#include "games/game_factory.h"

namespace {

namespace fs = std::filesystem;
using namespace quillon;

// Every built game dealt once; its table is the shape each input is read into.
struct World {
    World() {
        for (const BuiltGame& built : BuiltGames()) {
            auto game = CreateGame(built.id, canvas, services, settings);
            game->NewGame(0);
            tables.push_back(static_cast<const TableGame&>(*game).Cards());
            game->SaveUndo();
            snapshots.push_back(NewestSnapshot());
            game->CancelDrag();
        }
    }

    // The bytes of the snapshot a game just wrote: the newest in the undo folder.
    std::vector<char> NewestSnapshot() const {
        fs::path newest;
        int highest = -1;
        for (const auto& entry : fs::directory_iterator(services.folder)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with("UNDO")) continue;
            const int number = std::atoi(name.c_str() + 4);
            if (number > highest) {
                highest = number;
                newest = entry.path();
            }
        }
        std::ifstream in(newest, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    test::RecordingCanvas canvas;
    test::FakeServices services;
    std::ostringstream log;
    std::unique_ptr<platform::Store> store = platform::Store::Open(services.folder / "registry" / "registry.sqlite", log);
    StoreRuleSettings settings{*store};
    std::vector<Table> tables;
    std::vector<std::vector<char>> snapshots;
};

World& TheWorld() {
    static World world;
    return world;
}

void Fail(const char* what) {
    std::cerr << what << '\n';
    std::abort();
}

void FuzzOne(quillon::fuzz::Input bytes) {
    const World& world = TheWorld();
    if (bytes.empty() || world.tables.empty()) return;
    const Table& shape = world.tables[bytes[0] % world.tables.size()];
    SnapshotReader reader(bytes.subspan(1));
    Table read;
    if (!shape.Read(reader, read)) return;
    if (read.SortedCards() != shape.SortedCards() || read.PileCount() != shape.PileCount()) {
        Fail("a snapshot read as sound holds other cards than the deal");
    }
    SnapshotWriter writer;
    read.Write(writer);
    SnapshotReader again(writer.Bytes());
    Table reread;
    if (!shape.Read(again, reread) || !again.Complete() || !(reread == read)) {
        Fail("a table read from a snapshot does not read back from its own bytes");
    }
}

}  // namespace

// With QUILLON_FUZZ_SEEDS set, writes a real snapshot of every built game
// there first, as the starting corpus.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* seeds = std::getenv("QUILLON_FUZZ_SEEDS");
    if (seeds == nullptr) return 0;
    const World& world = TheWorld();
    fs::create_directories(seeds);
    for (std::size_t i = 0; i < world.snapshots.size(); ++i) {
        std::ofstream out(fs::path(seeds) / ("game" + std::to_string(BuiltGames()[i].id)), std::ios::binary);
        out.put(static_cast<char>(i));
        out.write(world.snapshots[i].data(), static_cast<std::streamsize>(world.snapshots[i].size()));
    }
    return 0;
}

QUILLON_FUZZ_TARGET
