// A dealt test game with recording fakes, and helpers to read its dump.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "fakes.h"
#include "test_game.h"

namespace quillon::test {

inline Card C(int suit, int rank) { return Card{suit, rank}; }

class GameFixture : public testing::Test {
protected:
    void SetUp() override { Start(61); }

    void TearDown() override {
        if (game) game->CancelDrag();
    }

    void Start(int gameId) {
        if (game) game->CancelDrag();
        game.reset();
        game = std::make_unique<TestGame>(canvas, services, gameId);
        game->NewGame(0);
    }

    void Command(int command) {
        game->SetPendingCommand(command);
        EXPECT_NE(game->ProcessInput(), 0);
    }

    // The pile lines of the dump (without the two header lines).
    std::string Piles() const {
        const std::string dump = game->Dump();
        const auto second = dump.find('\n', dump.find('\n') + 1);
        return dump.substr(second + 1);
    }

    int DumpedElapsed() const {
        std::istringstream in(game->Dump());
        std::string word;
        while (in >> word && word != "elapsed") {
        }
        int elapsed = -1;
        in >> elapsed;
        return elapsed;
    }

    // Every card of the pack appears exactly once across the piles.
    void ExpectEveryCardOnce() const {
        std::istringstream in(Piles());
        std::string word;
        std::multiset<std::string> seen;
        while (in >> word) {
            if (word == "pile" || word.back() == ':') continue;
            std::string code;
            for (char ch : word) {
                if (ch != '(' && ch != ')' && ch != '*') code += ch;
            }
            seen.insert(code);
        }
        EXPECT_EQ(seen.size(), 52u);
        EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), 52u);
    }

    FakeServices services;
    RecordingCanvas canvas;
    std::unique_ptr<TestGame> game;
};

}  // namespace quillon::test
