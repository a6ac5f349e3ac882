#include "games/game_factory.h"

#include "games/klondike.h"

namespace quillon {

std::unique_ptr<SolitaireGame> CreateGame(int id, CardCanvas& canvas, GameServices& services,
                                          platform::Store& store) {
    if (const KlondikeVariant* variant = FindKlondikeVariant(id)) {
        return std::make_unique<KlondikeGame>(canvas, services, *variant, store);
    }
    return nullptr;
}

}  // namespace quillon
