#include "games/game_factory.h"

#include <algorithm>

#include "games/beleaguered_castle.h"
#include "games/canfield.h"
#include "games/golf.h"
#include "games/klondike.h"
#include "games/pairing.h"
#include "games/pyramid.h"
#include "games/spider.h"

namespace quillon {
namespace {

template <class Game>
std::unique_ptr<SolitaireGame> Make(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId) {
    return std::make_unique<Game>(canvas, services, settings, gameId);
}

constexpr BuiltGame kBuiltGames[] = {
    {1, Make<AccordionGame>}, {2, Make<KlondikeGame>},  {5, Make<BaronessGame>},  {6, Make<BeleagueredCastleGame>},  {11, Make<CanfieldGame>},
    {14, Make<BeleagueredCastleGame>}, {25, Make<GolfGame>},     {31, Make<KlondikeGame>},
    {17, Make<DecadeGame>},     {36, Make<MonteCarloGame>},
    {43, Make<PyramidGame>},  {44, Make<PyramidGame>},           {49, Make<CanfieldGame>},
    {50, Make<SimpleAdditionGame>},
    {53, Make<SpiderGame>},   {54, Make<SpiderGame>},            {56, Make<BeleagueredCastleGame>},
    {57, Make<TakeFourteenGame>},
    {58, Make<KlondikeGame>}, {59, Make<KlondikeGame>},          {60, Make<SpiderGame>},
};

const BuiltGame* FindBuilt(int id) {
    const auto it = std::find_if(std::begin(kBuiltGames), std::end(kBuiltGames),
                                 [id](const BuiltGame& game) { return game.id == id; });
    return it == std::end(kBuiltGames) ? nullptr : &*it;
}

}  // namespace

std::span<const BuiltGame> BuiltGames() { return kBuiltGames; }

bool IsBuilt(int id) { return FindBuilt(id) != nullptr; }

std::unique_ptr<SolitaireGame> CreateGame(int id, CardCanvas& canvas, GameServices& services,
                                          RuleSettings& settings) {
    const BuiltGame* game = FindBuilt(id);
    return game == nullptr ? nullptr : game->make(canvas, services, settings, id);
}

}  // namespace quillon
