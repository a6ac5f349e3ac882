// Where the sixty games sit in the title list and the banner sheet.
#pragma once

#include <array>

#include "app/game_names.h"

namespace quillon::art {

using app::GameName;
using app::kGameCount;

// The width of each game's banner, by game id - 1.
inline constexpr std::array<int, kGameCount> kBannerWidths{
    279, 244, 222, 355, 269, 404, 290, 360, 274, 309, 262, 293,
    300, 246, 422, 433, 236, 259, 266, 363, 336, 289, 325, 204,
    202, 351, 231, 352, 356, 306, 265, 247, 219, 226, 309, 317,
    240, 306, 282, 365, 339, 349, 279, 289, 283, 339, 336, 263,
    406, 367, 285, 285, 232, 298, 303, 416, 242, 385, 295, 374,
};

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
