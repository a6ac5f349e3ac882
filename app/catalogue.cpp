#include "app/catalogue.h"

#include "games/game_factory.h"

namespace quillon::app {
namespace {

std::unique_ptr<SolitaireGame> MakeBuiltGame(CardCanvas& canvas, GameServices& services, platform::Store& store,
                                             int gameId) {
    return quillon::CreateGame(gameId, canvas, services, store);
}

constexpr CatalogueEntry Row(int id, std::string_view className, GameFactory factory) {
    return {id, GameName(id), className, factory};
}

// The class name says which game class serves the row; several rows share a
// class, which tells them apart by the game id.
constexpr std::array<CatalogueEntry, kGameCount> kCatalogue{{
    Row(1, "AccordionGame", nullptr),
    Row(2, "KlondikeGame", MakeBuiltGame),
    Row(3, "AgnesGame", nullptr),
    Row(4, "AuldLangSyneGame", nullptr),
    Row(5, "BaronessGame", nullptr),
    Row(6, "BeleagueredCastleGame", nullptr),
    Row(7, "BetrothalGame", nullptr),
    Row(8, "BlockSolitaireGame", nullptr),
    Row(9, "BusyAcesGame", nullptr),
    Row(10, "CalculationGame", nullptr),
    Row(11, "CanfieldGame", nullptr),
    Row(12, "ChameleonGame", nullptr),
    Row(13, "FortressGame", nullptr),
    Row(14, "BeleagueredCastleGame", nullptr),
    Row(15, "CribbageSolitaireGame", nullptr),
    Row(16, "CribbageSquaresGame", nullptr),
    Row(17, "DecadeGame", nullptr),
    Row(18, "FortyThievesGame", nullptr),
    Row(19, "FortressGame", nullptr),
    Row(20, "FortunesFavorGame", nullptr),
    Row(21, "FortyThievesGame", nullptr),
    Row(22, "CalculationGame", nullptr),
    Row(23, "FourSeasonsGame", nullptr),
    Row(24, "GateGame", nullptr),
    Row(25, "GolfGame", MakeBuiltGame),
    Row(26, "IdiotsDelightGame", nullptr),
    Row(27, "FortyThievesGame", nullptr),
    Row(28, "JokerCanfieldGame", nullptr),
    Row(29, "JokerKlondikeGame", nullptr),
    Row(30, "KingAlbertGame", nullptr),
    Row(31, "KlondikeGame", MakeBuiltGame),
    Row(32, "FortyThievesGame", nullptr),
    Row(33, "FortyThievesGame", nullptr),
    Row(34, "FortyThievesGame", nullptr),
    Row(35, "FortyThievesGame", nullptr),
    Row(36, "MonteCarloGame", nullptr),
    Row(37, "NestorGame", nullptr),
    Row(38, "FortyThievesGame", nullptr),
    Row(39, "FortyThievesGame", nullptr),
    Row(40, "PokerSolitaireGame", nullptr),
    Row(41, "PrinceAlbertGame", nullptr),
    Row(42, "SirTommyGame", nullptr),
    Row(43, "PyramidGame", MakeBuiltGame),
    Row(44, "PyramidGame", MakeBuiltGame),
    Row(45, "QuadrilleGame", nullptr),
    Row(46, "FortyThievesGame", nullptr),
    Row(47, "RougeEtNoirGame", nullptr),
    Row(48, "ScorpionGame", nullptr),
    Row(49, "CanfieldGame", nullptr),
    Row(50, "SimpleAdditionGame", nullptr),
    Row(51, "SimplicityGame", nullptr),
    Row(52, "SirTommyGame", nullptr),
    Row(53, "SpiderGame", nullptr),
    Row(54, "SpiderGame", nullptr),
    Row(55, "StorehouseGame", nullptr),
    Row(56, "BeleagueredCastleGame", nullptr),
    Row(57, "TakeFourteenGame", nullptr),
    Row(58, "KlondikeGame", MakeBuiltGame),
    Row(59, "KlondikeGame", MakeBuiltGame),
    Row(60, "SpiderGame", nullptr),
}};

}  // namespace

const std::array<CatalogueEntry, kGameCount>& GameCatalogue() { return kCatalogue; }

const CatalogueEntry* FindGame(int id) {
    if (id < 1 || id > kGameCount) return nullptr;
    return &kCatalogue[static_cast<std::size_t>(id - 1)];
}

std::unique_ptr<SolitaireGame> CreateGame(int id, CardCanvas& canvas, GameServices& services,
                                          platform::Store& store) {
    const CatalogueEntry* entry = FindGame(id);
    if (entry == nullptr || entry->factory == nullptr) return nullptr;
    return entry->factory(canvas, services, store, id);
}

}  // namespace quillon::app
