// The one list of the game classes built into the program: each row names a
// catalogue number and the factory of the class that plays it (a class that
// plays several numbers tells them apart by the number it is given).
#pragma once

#include <memory>
#include <span>

#include "engine/solitaire_game.h"
#include "games/rule_options.h"

namespace quillon {

using GameFactory = std::unique_ptr<SolitaireGame> (*)(CardCanvas& canvas, GameServices& services,
                                                     RuleSettings& settings, int gameId);

struct BuiltGame {
    int id;
    GameFactory make;
};

// The built games in catalogue order.
std::span<const BuiltGame> BuiltGames();
bool IsBuilt(int id);

// A new game object for `id`, not yet dealt; nullptr for an id whose game is
// not built into this program. `canvas`, `services` and `settings` must
// outlive the game.
std::unique_ptr<SolitaireGame> CreateGame(int id, CardCanvas& canvas, GameServices& services,
                                          RuleSettings& settings);

}  // namespace quillon
