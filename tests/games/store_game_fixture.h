// A game of this folder dealt on recording fakes and a private settings
// store, with helpers to click it and to read its dump.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/table_game.h"
#include "fakes.h"
#include "games/game_factory.h"
#include "app/rule_settings.h"
#include "temp_dir.h"

namespace quillon::test {

inline Card C(int suit, int rank) { return Card{suit, rank}; }
// Cards lying face up, and cards lying face down.
inline std::vector<TableCard> Up(const std::vector<Card>& cards) {
    std::vector<TableCard> up;
    for (const Card card : cards) up.push_back({card, true});
    return up;
}
inline std::vector<TableCard> Down(const std::vector<Card>& cards) {
    std::vector<TableCard> down;
    for (const Card card : cards) down.push_back({card, false});
    return down;
}

// Suits: 0 and 2 black, 1 and 3 red.
inline constexpr int kClubs = 0, kDiamonds = 1, kSpades = 2, kHearts = 3;

template <class Game>
class StoreGameFixture : public testing::Test {
protected:
    StoreGameFixture() : store(platform::Store::Open(dir.path() / "registry.sqlite", log)) {}

    void TearDown() override {
        if (game) game->CancelDrag();
    }

    // Stores option values of `table` (index into its options, value), then
    // builds and deals game `id`.
    void StartWith(int id, const RuleOptionTable& table, const std::vector<std::pair<int, int>>& options) {
        RuleOptions writer(*store, table);
        for (const auto& [option, value] : options) writer.Write(table.options[static_cast<std::size_t>(option)], value);
        if (game) game->CancelDrag();
        game.reset();
        auto made = CreateGame(id, canvas, services, settings);
        ASSERT_NE(made, nullptr);
        game.reset(static_cast<Game*>(made.release()));
        game->NewGame(0);
    }

    void Click(Point at) {
        game->OnMouseDown(at.x + 5, at.y + 5);
        game->OnMouseUp(at.x + 5, at.y + 5);
    }
    // Drags the group registered at `from` and lets go over `to`.
    void Drag(Point from, Point to) {
        game->OnMouseDown(from.x + 5, from.y + 5);
        game->OnMouseMove(to.x + 5, to.y + 5);
        game->OnMouseUp(to.x + 5, to.y + 5);
    }

    // The events of a double-click as the window sends them: a click, then
    // the double-click and its release.
    void DoubleClick(Point at) {
        Click(at);
        game->OnDoubleClick(at.x + 5, at.y + 5);
        game->OnMouseUp(at.x + 5, at.y + 5);
    }

    void ClickStock() {
        const Rect stock = game->Layout().Area(game->Cards(), game->FindPile(PileRole::Stock));
        Click({stock.left, stock.top});
    }

    // The cards of a pile, bottom first.
    std::vector<Card> CardsOf(int pile) const {
        std::vector<Card> cards;
        for (const TableCard& tc : game->Cards().At(pile).cards) cards.push_back(tc.card);
        return cards;
    }
    // Where the top card of a pile lies.
    Point TopOf(int pile) const {
        return game->Layout().CardPlace(game->Cards(), pile, game->Cards().At(pile).Count() - 1);
    }

    // The deal's table with the listed piles holding the listed cards (bottom
    // first), every other pile empty, and the cards of the pack that are
    // nowhere else under the cards of `rest` (face down on a stock). The
    // counters stay those of the deal.
    Table Arranged(const std::vector<std::pair<int, std::vector<TableCard>>>& piles, int rest) const {
        const Table& table = game->Cards();
        Table arranged;
        for (const Pile& pile : table.Piles()) arranged.AddPile(pile.role);
        std::vector<Card> placed;
        for (const auto& [pile, cards] : piles) {
            for (const TableCard& tc : cards) placed.push_back(tc.card);
        }
        const bool restFaceUp = table.At(rest).role != PileRole::Stock;
        for (const Card card : table.SortedCards()) {
            const auto it = std::find(placed.begin(), placed.end(), card);
            if (it != placed.end()) {
                placed.erase(it);
            } else {
                arranged.Push(rest, card, restFaceUp);
            }
        }
        for (const auto& [pile, cards] : piles) arranged.PutBack(pile, cards);
        arranged.Counters() = table.Counters();
        return arranged;
    }
    // Replaces the table with Arranged(piles, rest).
    void Arrange(const std::vector<std::pair<int, std::vector<TableCard>>>& piles, int rest) {
        SetTable(Arranged(piles, rest));
    }
    void SetTable(const Table& table) {
        ASSERT_TRUE(game->SetCards(table)) << "the arranged table must hold the deal's cards";
    }

    // A stock click, then its snapshot cut short: Undo must refuse it and
    // leave the table as it is.
    void ExpectCutSnapshotRefused() {
        ClickStock();
        const std::string piles = Piles();
        for (const auto& entry : std::filesystem::directory_iterator(services.folder)) {
            std::filesystem::resize_file(entry.path(), std::filesystem::file_size(entry.path()) - 4);
        }
        game->Undo();
        EXPECT_EQ(Piles(), piles);
    }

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
        EXPECT_EQ(seen.size(), 52u) << Piles();
        EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << Piles();
    }

    platform::TempDir dir;
    std::ostringstream log;
    std::unique_ptr<platform::Store> store;
    StoreRuleSettings settings{*store};
    FakeServices services;
    RecordingCanvas canvas;
    std::unique_ptr<Game> game;
};

}  // namespace quillon::test
