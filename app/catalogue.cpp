/*
 * Builds the table of games once, from the factory's names and built flags, and passes game
 * creation straight through to the factory.
 */
#include "app/catalogue.h"

#include "games/game_factory.h"

namespace quillon::app {
namespace {

std::array<CatalogueEntry, kGameCount> MakeCatalogue() {
    std::array<CatalogueEntry, kGameCount> rows{};
    // Row id - 1 holds game id, so game 1 is row 0.
    for (int id = 1; id <= kGameCount; ++id) rows[static_cast<std::size_t>(id - 1)] = {id, GameName(id), IsBuilt(id)};
    return rows;
}

}  // namespace

const std::array<CatalogueEntry, kGameCount>& GameCatalogue() {
    // A function-local static: built on first use, with thread-safe initialisation since C++11.
    static const std::array<CatalogueEntry, kGameCount> catalogue = MakeCatalogue();
    return catalogue;
}

const CatalogueEntry* FindGame(int id) {
    // Checked before indexing, so an id outside the range never reads past the array.
    if (id < 1 || id > kGameCount) return nullptr;
    return &GameCatalogue()[static_cast<std::size_t>(id - 1)];
}

std::unique_ptr<SolitaireGame> CreateGame(int id, CardCanvas& canvas, GameServices& services,
                                          RuleSettings& settings) {
    return quillon::CreateGame(id, canvas, services, settings);
}

}  // namespace quillon::app
