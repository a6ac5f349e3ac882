/*
 * Maps each game id to a function that builds the game class playing it, and builds a game on
 * request. The table kBuiltGames pairs ids with instantiations of one Make template. FindBuilt
 * searches that table in order, and IsBuilt and CreateGame both go through that search. Several
 * ids name the same class, so the id is handed on to the constructor, which picks the variant it
 * plays.
 */
#include "games/game_factory.h"

#include <algorithm>

#include "games/agnes.h"
#include "games/auld_lang_syne.h"
#include "games/beleaguered_castle.h"
#include "games/betrothal.h"
#include "games/block_solitaire.h"
#include "games/busy_aces.h"
#include "games/calculation.h"
#include "games/canfield.h"
#include "games/fortress.h"
#include "games/forty_thieves.h"
#include "games/gate.h"
#include "games/golf.h"
#include "games/idiots_delight.h"
#include "games/joker.h"
#include "games/king_albert.h"
#include "games/klondike.h"
#include "games/nestor.h"
#include "games/pairing.h"
#include "games/poker_cribbage.h"
#include "games/prince_albert.h"
#include "games/pyramid.h"
#include "games/quadrille.h"
#include "games/reserve_games.h"
#include "games/scorpion.h"
#include "games/sir_tommy.h"
#include "games/spider.h"

namespace quillon {
namespace {

// One instantiation per game class, all with the same signature, so the table can hold them side
// by side; the id passed in reaches the class's constructor unchanged.
template <class Game>
std::unique_ptr<SolitaireGame> Make(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId) {
    return std::make_unique<Game>(canvas, services, settings, gameId);
}

// Ids run from 1 to 60 with each listed once. A class that appears under several ids, such as
// FortyThievesGame under 18, 21 and 27, tells its variants apart by the id alone.
constexpr BuiltGame kBuiltGames[] = {
    {1, Make<AccordionGame>},
    {2, Make<KlondikeGame>},
    {3, Make<AgnesGame>},
    {4, Make<AuldLangSyneGame>},
    {5, Make<BaronessGame>},
    {6, Make<BeleagueredCastleGame>},
    {7, Make<BetrothalGame>},
    {8, Make<BlockSolitaireGame>},
    {9, Make<BusyAcesGame>},
    {10, Make<CalculationGame>},
    {11, Make<CanfieldGame>},
    {12, Make<ReserveGame>},
    {13, Make<FortressGame>},
    {14, Make<BeleagueredCastleGame>},
    {15, Make<CribbageSolitaireGame>},
    {16, Make<CribbageSquaresGame>},
    {17, Make<DecadeGame>},
    {18, Make<FortyThievesGame>},
    {19, Make<FortressGame>},
    {20, Make<ReserveGame>},
    {21, Make<FortyThievesGame>},
    {22, Make<CalculationGame>},
    {23, Make<BusyAcesGame>},
    {24, Make<GateGame>},
    {25, Make<GolfGame>},
    {26, Make<IdiotsDelightGame>},
    {27, Make<FortyThievesGame>},
    {28, Make<JokerCanfieldGame>},
    {29, Make<JokerKlondikeGame>},
    {30, Make<KingAlbertGame>},
    {31, Make<KlondikeGame>},
    {32, Make<FortyThievesGame>},
    {33, Make<FortyThievesGame>},
    {34, Make<FortyThievesGame>},
    {35, Make<FortyThievesGame>},
    {36, Make<MonteCarloGame>},
    {37, Make<NestorGame>},
    {38, Make<FortyThievesGame>},
    {39, Make<FortyThievesGame>},
    {40, Make<PokerSolitaireGame>},
    {41, Make<PrinceAlbertGame>},
    {42, Make<SirTommyGame>},
    {43, Make<PyramidGame>},
    {44, Make<PyramidGame>},
    {45, Make<QuadrilleGame>},
    {46, Make<FortyThievesGame>},
    {47, Make<BusyAcesGame>},
    {48, Make<ScorpionGame>},
    {49, Make<CanfieldGame>},
    {50, Make<SimpleAdditionGame>},
    {51, Make<BusyAcesGame>},
    {52, Make<SirTommyGame>},
    {53, Make<SpiderGame>},
    {54, Make<SpiderGame>},
    {55, Make<ReserveGame>},
    {56, Make<BeleagueredCastleGame>},
    {57, Make<TakeFourteenGame>},
    {58, Make<KlondikeGame>},
    {59, Make<KlondikeGame>},
    {60, Make<SpiderGame>},
};

const BuiltGame* FindBuilt(int id) {
    // A linear scan; since the ids are unique, the first match is the only one, and a lookup costs
    // at most sixty comparisons.
    const auto it = std::find_if(std::begin(kBuiltGames), std::end(kBuiltGames),
                                 [id](const BuiltGame& game) { return game.id == id; });
    return it == std::end(kBuiltGames) ? nullptr : &*it;
}

}  // namespace

// Callers see the whole table in its listed order, with ids ascending.
std::span<const BuiltGame> BuiltGames() { return kBuiltGames; }

bool IsBuilt(int id) { return FindBuilt(id) != nullptr; }

std::unique_ptr<SolitaireGame> CreateGame(int id, CardCanvas& canvas, GameServices& services,
                                          RuleSettings& settings) {
    const BuiltGame* game = FindBuilt(id);
    // An id absent from the table yields nullptr rather than a game, so callers either check
    // IsBuilt first or test the result.
    return game == nullptr ? nullptr : game->make(canvas, services, settings, id);
}

}  // namespace quillon
