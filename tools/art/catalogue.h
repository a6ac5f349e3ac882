// Where the sixty games sit in the title list.
#pragma once

#include <array>

#include "app/game_names.h"
#include "ui/game_banners.h"

namespace quillon::art {

using app::GameName;
using app::kGameCount;
using ui::BannerInSheet;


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


}  // namespace quillon::art
