// The sixty game names, as the games report them and the title list, the
// banners and the help file show them; game id k is entry k - 1. The asset
// tools read this list too, so it depends on nothing.
#pragma once

#include <array>
#include <string_view>

namespace quillon::app {

inline constexpr int kGameCount = 60;

inline constexpr std::array<std::string_view, kGameCount> kGameNames{
    "Accordion", "Aces Up", "Agnes", "Auld Lang Syne", "Baroness", "Beleaguered Castle", "Betrothal",
    "Block Solitaire", "Busy Aces", "Calculation", "Canfield", "Chameleon", "Chessboard", "Citadel",
    "Cribbage Solitaire I", "Cribbage Solitaire II", "Decade", "Emperor", "Fortress", "Fortune's Favor",
    "Forty Thieves", "Four Kings", "Four Seasons", "Gate", "Golf", "Idiot's Delight", "Indian",
    "Joker Canfield", "Joker Klondike", "King Albert", "Klondike", "Limited", "Lucas", "Maria",
    "Midshipman", "Monte Carlo", "Nestor", "Number Ten", "Octave", "Poker Solitaire", "Prince Albert",
    "Puss In Corner", "Pyramid I", "Pyramid II", "Quadrille", "Rank and File", "Rouge Et Noir",
    "Scorpion", "Selective Canfield", "Simple Addition", "Simplicity", "Sir Tommy", "Spider",
    "Spiderette", "Storehouse", "Streets and Alleys", "Take Fourteen", "Thumb and Pouch", "Whitehead",
    "Will o' the Wisp"};

// The name of game `id` (1..60).
constexpr std::string_view GameName(int id) { return kGameNames[static_cast<std::size_t>(id - 1)]; }

}  // namespace quillon::app
