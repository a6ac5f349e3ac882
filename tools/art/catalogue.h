// The sixty game names with their places in the title list and banner sheet.
#pragma once

#include <array>

namespace quillon::art {

inline constexpr int kGameCount = 60;

struct GameEntry {
    const char* name;
    int bannerWidth;
};

inline constexpr std::array<GameEntry, kGameCount> kGames{{
    {"Accordion", 279}, {"Aces Up", 244}, {"Agnes", 222}, {"Auld Lang Syne", 355},
    {"Baroness", 269}, {"Beleaguered Castle", 404}, {"Betrothal", 290}, {"Block Solitaire", 360},
    {"Busy Aces", 274}, {"Calculation", 309}, {"Canfield", 262}, {"Chameleon", 293},
    {"Chessboard", 300}, {"Citadel", 246}, {"Cribbage Solitaire I", 422}, {"Cribbage Solitaire II", 433},
    {"Decade", 236}, {"Emperor", 259}, {"Fortress", 266}, {"Fortune's Favor", 363},
    {"Forty Thieves", 336}, {"Four Kings", 289}, {"Four Seasons", 325}, {"Gate", 204},
    {"Golf", 202}, {"Idiot's Delight", 351}, {"Indian", 231}, {"Joker Canfield", 352},
    {"Joker Klondike", 356}, {"King Albert", 306}, {"Klondike", 265}, {"Limited", 247},
    {"Lucas", 219}, {"Maria", 226}, {"Midshipman", 309}, {"Monte Carlo", 317},
    {"Nestor", 240}, {"Number Ten", 306}, {"Octave", 282}, {"Poker Solitaire", 365},
    {"Prince Albert", 339}, {"Puss In Corner", 349}, {"Pyramid I", 279}, {"Pyramid II", 289},
    {"Quadrille", 283}, {"Rank and File", 339}, {"Rouge Et Noir", 336}, {"Scorpion", 263},
    {"Selective Canfield", 406}, {"Simple Addition", 367}, {"Simplicity", 285}, {"Sir Tommy", 285},
    {"Spider", 232}, {"Spiderette", 298}, {"Storehouse", 303}, {"Streets and Alleys", 416},
    {"Take Fourteen", 242}, {"Thumb and Pouch", 385}, {"Whitehead", 295}, {"Will o' the Wisp", 374},
}};

struct Point {
    int x, y;
};

inline constexpr int kTitleEntryWidth = 174;
inline constexpr int kTitleEntryHeight = 27;

// Title list entry k (game k + 1): four columns, rows 28 pixels apart; the
// two middle columns start four rows lower.
constexpr int TitleColumn(int k) { return k < 17 ? 0 : k < 30 ? 1 : k < 43 ? 2 : 3; }

constexpr Point TitleScreenPoint(int k) {
    constexpr int xs[4] = {23, 216, 404, 599};
    constexpr int firstEntry[4] = {0, 17, 30, 43};
    constexpr int firstY[4] = {98, 210, 210, 98};
    const int c = TitleColumn(k);
    return {xs[c], firstY[c] + 28 * (k - firstEntry[c])};
}

constexpr Point TitleSheetPoint(int k) {
    const Point screen = TitleScreenPoint(k);
    return {175 * TitleColumn(k), screen.y - 98};
}

// Banner of game `id` (1..60) in the game-title image: 30-pixel rows, ids
// 31 and up in a second column at x 450.
constexpr Point BannerPoint(int id) { return id <= 30 ? Point{0, 30 * (id - 1)} : Point{450, 30 * (id - 31)}; }

}  // namespace quillon::art
