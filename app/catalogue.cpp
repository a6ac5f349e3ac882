#include "app/catalogue.h"

#include "games/game_factory.h"

namespace quillon::app {
namespace {

std::unique_ptr<SolitaireGame> MakeBuiltGame(CardCanvas& canvas, GameServices& services, platform::Store& store,
                                             int gameId) {
    return quillon::CreateGame(gameId, canvas, services, store);
}

// The class name says which game class serves the row; several rows share a
// class, which tells them apart by the game id.
constexpr std::array<CatalogueEntry, kGameCount> kCatalogue{{
    CatalogueEntry{1, "Accordion", "AccordionGame", nullptr},
    CatalogueEntry{2, "Aces Up", "KlondikeGame", MakeBuiltGame},
    CatalogueEntry{3, "Agnes", "AgnesGame", nullptr},
    CatalogueEntry{4, "Auld Lang Syne", "AuldLangSyneGame", nullptr},
    CatalogueEntry{5, "Baroness", "BaronessGame", nullptr},
    CatalogueEntry{6, "Beleaguered Castle", "BeleagueredCastleGame", nullptr},
    CatalogueEntry{7, "Betrothal", "BetrothalGame", nullptr},
    CatalogueEntry{8, "Block Solitaire", "BlockSolitaireGame", nullptr},
    CatalogueEntry{9, "Busy Aces", "BusyAcesGame", nullptr},
    CatalogueEntry{10, "Calculation", "CalculationGame", nullptr},
    CatalogueEntry{11, "Canfield", "CanfieldGame", nullptr},
    CatalogueEntry{12, "Chameleon", "ChameleonGame", nullptr},
    CatalogueEntry{13, "Chessboard", "FortressGame", nullptr},
    CatalogueEntry{14, "Citadel", "BeleagueredCastleGame", nullptr},
    CatalogueEntry{15, "Cribbage Solitaire I", "CribbageSolitaireGame", nullptr},
    CatalogueEntry{16, "Cribbage Solitaire II", "CribbageSquaresGame", nullptr},
    CatalogueEntry{17, "Decade", "DecadeGame", nullptr},
    CatalogueEntry{18, "Emperor", "FortyThievesGame", nullptr},
    CatalogueEntry{19, "Fortress", "FortressGame", nullptr},
    CatalogueEntry{20, "Fortune's Favor", "FortunesFavorGame", nullptr},
    CatalogueEntry{21, "Forty Thieves", "FortyThievesGame", nullptr},
    CatalogueEntry{22, "Four Kings", "CalculationGame", nullptr},
    CatalogueEntry{23, "Four Seasons", "FourSeasonsGame", nullptr},
    CatalogueEntry{24, "Gate", "GateGame", nullptr},
    CatalogueEntry{25, "Golf", "GolfGame", MakeBuiltGame},
    CatalogueEntry{26, "Idiot's Delight", "IdiotsDelightGame", nullptr},
    CatalogueEntry{27, "Indian", "FortyThievesGame", nullptr},
    CatalogueEntry{28, "Joker Canfield", "JokerCanfieldGame", nullptr},
    CatalogueEntry{29, "Joker Klondike", "JokerKlondikeGame", nullptr},
    CatalogueEntry{30, "King Albert", "KingAlbertGame", nullptr},
    CatalogueEntry{31, "Klondike", "KlondikeGame", MakeBuiltGame},
    CatalogueEntry{32, "Limited", "FortyThievesGame", nullptr},
    CatalogueEntry{33, "Lucas", "FortyThievesGame", nullptr},
    CatalogueEntry{34, "Maria", "FortyThievesGame", nullptr},
    CatalogueEntry{35, "Midshipman", "FortyThievesGame", nullptr},
    CatalogueEntry{36, "Monte Carlo", "MonteCarloGame", nullptr},
    CatalogueEntry{37, "Nestor", "NestorGame", nullptr},
    CatalogueEntry{38, "Number Ten", "FortyThievesGame", nullptr},
    CatalogueEntry{39, "Octave", "FortyThievesGame", nullptr},
    CatalogueEntry{40, "Poker Solitaire", "PokerSolitaireGame", nullptr},
    CatalogueEntry{41, "Prince Albert", "PrinceAlbertGame", nullptr},
    CatalogueEntry{42, "Puss In Corner", "SirTommyGame", nullptr},
    CatalogueEntry{43, "Pyramid I", "PyramidGame", MakeBuiltGame},
    CatalogueEntry{44, "Pyramid II", "PyramidGame", MakeBuiltGame},
    CatalogueEntry{45, "Quadrille", "QuadrilleGame", nullptr},
    CatalogueEntry{46, "Rank and File", "FortyThievesGame", nullptr},
    CatalogueEntry{47, "Rouge Et Noir", "RougeEtNoirGame", nullptr},
    CatalogueEntry{48, "Scorpion", "ScorpionGame", nullptr},
    CatalogueEntry{49, "Selective Canfield", "CanfieldGame", nullptr},
    CatalogueEntry{50, "Simple Addition", "SimpleAdditionGame", nullptr},
    CatalogueEntry{51, "Simplicity", "SimplicityGame", nullptr},
    CatalogueEntry{52, "Sir Tommy", "SirTommyGame", nullptr},
    CatalogueEntry{53, "Spider", "SpiderGame", nullptr},
    CatalogueEntry{54, "Spiderette", "SpiderGame", nullptr},
    CatalogueEntry{55, "Storehouse", "StorehouseGame", nullptr},
    CatalogueEntry{56, "Streets and Alleys", "BeleagueredCastleGame", nullptr},
    CatalogueEntry{57, "Take Fourteen", "TakeFourteenGame", nullptr},
    CatalogueEntry{58, "Thumb and Pouch", "KlondikeGame", MakeBuiltGame},
    CatalogueEntry{59, "Whitehead", "KlondikeGame", MakeBuiltGame},
    CatalogueEntry{60, "Will o' the Wisp", "SpiderGame", nullptr},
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
