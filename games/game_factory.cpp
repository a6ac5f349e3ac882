#include "games/game_factory.h"

#include <algorithm>

#include "games/agnes.h"
#include "games/beleaguered_castle.h"
#include "games/canfield.h"
#include "games/fortress.h"
#include "games/gate.h"
#include "games/golf.h"
#include "games/king_albert.h"
#include "games/klondike.h"
#include "games/prince_albert.h"
#include "games/pyramid.h"
#include "games/quadrille.h"
#include "games/reserve_games.h"
#include "games/spider.h"

namespace quillon {
namespace {

template <class Game>
std::unique_ptr<SolitaireGame> Make(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId) {
    return std::make_unique<Game>(canvas, services, settings, gameId);
}

constexpr BuiltGame kBuiltGames[] = {
    {2, Make<KlondikeGame>},  {6, Make<BeleagueredCastleGame>},  {11, Make<CanfieldGame>},
    {13, Make<FortressGame>}, {14, Make<BeleagueredCastleGame>}, {19, Make<FortressGame>},
    {25, Make<GolfGame>},     {30, Make<KingAlbertGame>},        {31, Make<KlondikeGame>},
    {43, Make<PyramidGame>},  {44, Make<PyramidGame>},           {49, Make<CanfieldGame>},
    {53, Make<SpiderGame>},   {54, Make<SpiderGame>},            {56, Make<BeleagueredCastleGame>},
    {58, Make<KlondikeGame>}, {59, Make<KlondikeGame>},          {60, Make<SpiderGame>},
    {3, Make<AgnesGame>},
    {24, Make<GateGame>},
    {45, Make<QuadrilleGame>},
    {12, Make<ReserveGame>},
    {20, Make<ReserveGame>},
    {55, Make<ReserveGame>},
    {41, Make<PrinceAlbertGame>},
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
