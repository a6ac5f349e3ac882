// A Klondike-family game on recording fakes and a private settings store.
#pragma once

#include <utility>
#include <vector>

#include "games/klondike.h"
#include "store_game_fixture.h"

namespace quillon::test {

inline KlondikeGame::Column Col(std::vector<Card> cards, int faceDown = 0) { return {std::move(cards), faceDown}; }

class KlondikeFixture : public StoreGameFixture<KlondikeGame> {
protected:
    // Stores the Klondike options, then builds and deals game `id`.
    void Start(int id, const std::vector<std::pair<KlondikeOption, int>>& options = {}) {
        std::vector<std::pair<int, int>> values(options.begin(), options.end());
        StartWith(id, KlondikeRuleOptions(), values);
    }

    // A table with every listed pile and all other cards in the shoe.
    void Arrange(const KlondikeGame::Position& position) { game->Arrange(position, true); }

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
};

}  // namespace quillon::test
