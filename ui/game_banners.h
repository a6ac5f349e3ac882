// The game-title banner sheets: each game's banner is 30 pixels high and as
// wide as its name needs; games 1-30 sit in the left column, 31-60 in the
// right. The artwork generator draws the sheets from the same numbers the
// screen cuts them with.
#pragma once

#include <array>

namespace quillon::ui {

inline constexpr int kBannerSheetSize = 900;
inline constexpr int kBannerHeight = 30;
inline constexpr int kSecondBannerColumnX = 450;
inline constexpr int kGamesPerBannerColumn = 30;

// Pixel widths of the banners, by game id - 1.
inline constexpr std::array<int, 60> kBannerWidths = {
    279, 244, 222, 355, 269, 404, 290, 360, 274, 309, 262, 293, 300, 246, 422, 433, 236, 259, 266, 363,
    336, 289, 325, 204, 202, 351, 231, 352, 356, 306, 265, 247, 219, 226, 309, 317, 240, 306, 282, 365,
    339, 349, 279, 289, 283, 339, 336, 263, 406, 367, 285, 285, 232, 298, 303, 416, 242, 385, 295, 374};

struct BannerPlace {
    int x, y, width;
};

// Where the banner of game `id` (1..60) lies in its sheet.
constexpr BannerPlace BannerInSheet(int id) {
    const int slot = (id - 1) % kGamesPerBannerColumn;
    return {id > kGamesPerBannerColumn ? kSecondBannerColumnX : 0, slot * kBannerHeight,
            kBannerWidths[static_cast<std::size_t>(id - 1)]};
}

}  // namespace quillon::ui
