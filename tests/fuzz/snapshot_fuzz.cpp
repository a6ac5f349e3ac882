// Undo snapshots of every built game: a real snapshot is written, replaced by
// the input and undone. An undo restores a whole position or nothing, so every
// card of the pack stays in exactly one pile.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "fakes.h"
#include "fuzz_support.h"
#include "games/game_factory.h"
#include "platform/store.h"

namespace {

namespace fs = std::filesystem;
using namespace quillon;

struct World {
    World() {
        std::ostringstream log;
        store = platform::Store::Open(services.folder / "registry" / "registry.sqlite", log);
        for (int id = 1; id <= 60; ++id) {
            if (CreateGame(id, canvas, services, *store)) games.push_back(id);
        }
    }
    test::RecordingCanvas canvas;
    test::FakeServices services;
    std::unique_ptr<platform::Store> store;
    std::vector<int> games;
};

World& TheWorld() {
    static World world;
    return world;
}

std::vector<std::string> Pack(const std::string& dump) {
    std::istringstream in(dump);
    std::vector<std::string> cards;
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("pile ")) continue;
        std::istringstream words(line);
        std::string word;
        words >> word >> word;
        while (words >> word) {
            std::erase_if(word, [](char c) { return c == '(' || c == ')' || c == '*'; });
            cards.push_back(word);
        }
    }
    std::sort(cards.begin(), cards.end());
    return cards;
}

// The snapshot file a game just wrote: the newest in the undo folder.
fs::path NewestSnapshot(const fs::path& folder) {
    fs::path newest;
    fs::file_time_type newestTime{};
    int highest = -1;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("UNDO")) continue;
        const int number = std::atoi(name.c_str() + 4);
        if (number > highest) {
            highest = number;
            newest = entry.path();
            newestTime = entry.last_write_time();
        }
    }
    return newest;
}

std::unique_ptr<SolitaireGame> DealtGame(World& world, int id) {
    auto game = CreateGame(id, world.canvas, world.services, *world.store);
    game->NewGame(0);
    game->SaveUndo();
    return game;
}

void FuzzOne(quillon::fuzz::Input bytes) {
    World& world = TheWorld();
    if (bytes.empty() || world.games.empty()) return;
    const int id = world.games[bytes[0] % world.games.size()];
    auto game = DealtGame(world, id);
    const std::vector<std::string> before = Pack(game->Dump());
    const fs::path snapshot = NewestSnapshot(world.services.folder);
    if (snapshot.empty()) return;
    {
        std::ofstream out(snapshot, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data() + 1), static_cast<std::streamsize>(bytes.size() - 1));
    }
    game->Undo();
    const std::string after = game->Dump();
    if (Pack(after) != before) {
        std::cerr << "an undo of a damaged snapshot changed the pack of game " << id << ":\n" << after;
        std::abort();
    }
    game->CancelDrag();
}

}  // namespace

// With QUILLON_FUZZ_SEEDS set, writes a real snapshot of every built game
// there first, as the starting corpus.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* seeds = std::getenv("QUILLON_FUZZ_SEEDS");
    if (seeds == nullptr) return 0;
    World& world = TheWorld();
    fs::create_directories(seeds);
    for (std::size_t i = 0; i < world.games.size(); ++i) {
        auto game = DealtGame(world, world.games[i]);
        std::ifstream in(NewestSnapshot(world.services.folder), std::ios::binary);
        std::ofstream out(fs::path(seeds) / ("game" + std::to_string(world.games[i])), std::ios::binary);
        out.put(static_cast<char>(i));
        out << in.rdbuf();
        game->CancelDrag();
    }
    return 0;
}

QUILLON_FUZZ_TARGET
