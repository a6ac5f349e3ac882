// The catalogue's way to make a game object by its number 1..60.
#pragma once

#include <memory>

#include "engine/solitaire_game.h"
#include "platform/store.h"

namespace quillon {

// A new game object for `id`, not yet dealt; nullptr for an id whose game is
// not built into this program. `canvas`, `services` and `store` must outlive
// the game.
std::unique_ptr<SolitaireGame> CreateGame(int id, CardCanvas& canvas, GameServices& services,
                                          platform::Store& store);

}  // namespace quillon
