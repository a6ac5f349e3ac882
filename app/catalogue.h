// The sixty games, numbered 1..60 in alphabetical order of their names. The
// title screen lists every one; the games built so far (games/game_factory.h)
// can be played.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "app/game_names.h"
#include "engine/solitaire_game.h"
#include "games/rule_options.h"

namespace quillon::app {

struct CatalogueEntry {
    int id;
    std::string_view name;
    bool built;
};

const std::array<CatalogueEntry, kGameCount>& GameCatalogue();
// The row of `id`, nullptr outside 1..60.
const CatalogueEntry* FindGame(int id);
// A new game object of `id`, not dealt yet; nullptr when there is no such
// game or its class is not built yet.
// `canvas`, `services` and `settings` must outlive the game.
std::unique_ptr<SolitaireGame> CreateGame(int id, CardCanvas& canvas, GameServices& services,
                                          RuleSettings& settings);

}  // namespace quillon::app
