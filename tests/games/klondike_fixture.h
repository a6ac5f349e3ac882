// A Klondike-family game on recording fakes and a private settings store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fakes.h"
#include "games/game_factory.h"
#include "games/klondike.h"
#include "temp_dir.h"

namespace quillon::test {

inline Card C(int suit, int rank) { return Card{suit, rank}; }

inline KlondikeGame::Column Col(std::vector<Card> cards, int faceDown = 0) { return {std::move(cards), faceDown}; }

// Suits: 0 and 2 black, 1 and 3 red.
inline constexpr int kClubs = 0, kDiamonds = 1, kSpades = 2, kHearts = 3;

class KlondikeFixture : public testing::Test {
protected:
    KlondikeFixture() : store(platform::Store::Open(dir.path() / "registry.sqlite", log)) {}

    void TearDown() override {
        if (game) game->CancelDrag();
    }

    // Stores the Klondike options, then builds and deals game `id`.
    void Start(int id, const std::vector<std::pair<KlondikeOption, int>>& options = {}) {
        const RuleOptionTable& table = KlondikeRuleOptions();
        RuleOptions writer(*store, table);
        for (const auto& [option, value] : options) writer.Write(table.options[option], value);
        if (game) game->CancelDrag();
        game.reset();
        auto made = CreateGame(id, canvas, services, *store);
        ASSERT_NE(made, nullptr);
        game.reset(static_cast<KlondikeGame*>(made.release()));
        game->NewGame(0);
    }

    // A table with every listed pile and all other cards in the shoe.
    void Arrange(const KlondikeGame::Position& position) { game->Arrange(position, true); }

    void Click(Point at) {
        game->OnMouseDown(at.x + 5, at.y + 5);
        game->OnMouseUp(at.x + 5, at.y + 5);
    }
    void ClickStock() {
        const Rect stock = game->StockRect();
        Click({stock.left, stock.top});
    }
    // Drags the group registered at `from` and lets go over `to`.
    void Drag(Point from, Point to) {
        game->OnMouseDown(from.x + 5, from.y + 5);
        game->OnMouseMove(to.x + 5, to.y + 5);
        game->OnMouseUp(to.x + 5, to.y + 5);
    }
    Point TopOf(int column) const {
        const int count = static_cast<int>(game->Table().columns[static_cast<std::size_t>(column)].cards.size());
        return game->ColumnCardPlace(column, count - 1);
    }
    Point WasteTop() const { return game->WasteCardPlace(static_cast<int>(game->Table().waste.size()) - 1); }

    // The pile lines of the dump, without the header lines (score, clock).
    std::string Piles() const {
        const std::string dump = game->Dump();
        return dump.substr(dump.find('\n', dump.find('\n') + 1) + 1);
    }

    // Every card of the pack lies in exactly one pile.
    void ExpectEveryCardOnce() const {
        std::istringstream in(Piles());
        std::string word;
        std::vector<std::string> seen;
        while (in >> word) {
            if (word == "pile" || word.back() == ':') continue;
            std::string code;
            for (char ch : word) {
                if (ch != '(' && ch != ')' && ch != '*') code += ch;
            }
            seen.push_back(code);
        }
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen.size(), 52u);
        EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << Piles();
    }

    platform::TempDir dir;
    std::ostringstream log;
    std::unique_ptr<platform::Store> store;
    FakeServices services;
    RecordingCanvas canvas;
    std::unique_ptr<KlondikeGame> game;
};

}  // namespace quillon::test
