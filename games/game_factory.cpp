#include "games/game_factory.h"

#include "games/golf.h"
#include "games/klondike.h"
#include "games/pyramid.h"

namespace quillon {

std::unique_ptr<SolitaireGame> CreateGame(int id, CardCanvas& canvas, GameServices& services,
                                          platform::Store& store) {
    if (const KlondikeVariant* variant = FindKlondikeVariant(id)) {
        return std::make_unique<KlondikeGame>(canvas, services, *variant, store);
    }
    if (const PyramidVariant* variant = FindPyramidVariant(id)) {
        return std::make_unique<PyramidGame>(canvas, services, *variant, store);
    }
    if (id == GolfGame::kGameId) return std::make_unique<GolfGame>(canvas, services, store);
    return nullptr;
}

}  // namespace quillon
