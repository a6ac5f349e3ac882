/*
 * Owns the main page, the backdrop page and the banner sheet as graphics-layer buffers, keeps a
 * list of changed rectangles and presents only those. Loading a skin fills the backdrop and the
 * banner sheet; ShowGameTitle stamps a banner onto a fresh backdrop, and RestoreRect copies
 * backdrop areas onto the main page, marking each dirty, so FlushDirty has to run afterwards for
 * the display to change.
 */
#include "ui/screen.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "gfx/gfx.h"
#include "ui/game_banners.h"

namespace quillon::ui {
namespace {

bool Contains(const DirtyRect& outer, const DirtyRect& inner) {
    return outer.x1 <= inner.x1 && outer.y1 <= inner.y1 && outer.x2 >= inner.x2 && outer.y2 >= inner.y2;
}

constexpr int kSkins = 6;
constexpr int kTransparentKeys[] = {34, 253};
constexpr int kBannerBottomY = 68;

// Skins 1, 3 and 6 share one banner sheet.
const char* BannerSheetName(int skin) {
    // Takes the 0-based skin index, so case 1 is the second skin and the default covers indices 0,
    // 2 and 5.
    switch (skin) {
        case 1: return "ingame_title2.bmp";
        case 3: return "ingame_title4.bmp";
        case 4: return "ingame_title5.bmp";
        default: return "ingame_title1_3_6.bmp";
    }
}

// Runs `draw` with `page` as the active buffer, then restores the previous one.
template <class Draw>
void OnPage(int page, Draw draw) {
    const int previous = GfxActiveBuffer();
    GfxSetActiveBuffer(page);
    draw();
    GfxSetActiveBuffer(previous);
}

}  // namespace

Screen::Screen(std::filesystem::path artworkFolder, std::function<void()> show)
    : artworkFolder_(std::move(artworkFolder)),
      show_(std::move(show)),
      mainPage_(GfxAllocBuffer(kPageWidth, kPageHeight)),
      backdropPage_(GfxAllocBuffer(kPageWidth, kPageHeight)),
      bannerSheet_(GfxAllocBuffer(kBannerSheetSize, kBannerSheetSize)) {
    for (const int key : kTransparentKeys) GfxSetTransparent(key, 1);
}

Screen::~Screen() {
    GfxFreeBuffer(bannerSheet_);
    GfxFreeBuffer(backdropPage_);
    GfxFreeBuffer(mainPage_);
}

void Screen::AddDirtyRect(int x1, int y1, int x2, int y2) {
    // Clipping comes first: (-5, 590, 50, 610) becomes (0, 590, 50, 599).
    const DirtyRect rect{std::max(x1, 0), std::max(y1, 0), std::min(x2, kPageWidth - 1),
                         std::min(y2, kPageHeight - 1)};
    if (rect.x1 > rect.x2 || rect.y1 > rect.y2) return;
    // A rectangle inside a listed one adds nothing; a new one drops every listed rectangle it
    // covers. After (0,0,99,99) and then (0,0,199,199) only the second stays, while overlapping
    // rectangles that neither contains are both kept.
    if (std::ranges::any_of(dirty_, [&](const DirtyRect& r) { return Contains(r, rect); })) return;
    std::erase_if(dirty_, [&](const DirtyRect& r) { return Contains(rect, r); });
    dirty_.push_back(rect);
}

void Screen::FlushDirty() {
    if (dirty_.empty()) return;
    const int previous = GfxActiveBuffer();
    GfxSetActiveBuffer(mainPage_);
    // Each rectangle is presented at its own place, given as its left column and bottom row.
    for (const DirtyRect& r : dirty_) GfxPresent(r.x1, r.x2, r.y1, r.y2, r.x1, r.y2);
    GfxSetActiveBuffer(previous);
    dirty_.clear();
    // Reached only when something was presented.
    if (show_) show_();
}

void Screen::ShowTitle() {
    LoadPicture(mainPage_, "title.jpg");
    AddWholePageDirty();
}

void Screen::LoadPicture(int page, const std::string& name) const {
    OnPage(page, [&] {
        GfxSetColour(GfxRgb(0, 0, 0));
        GfxFillRect(0, GfxMaxX(), 0, GfxMaxY());
        // Any name not ending in ".jpg" is loaded as a BMP; the loaders' results are not checked,
        // so a failed load leaves the black fill.
        if (name.ends_with(".jpg")) GfxLoadJpeg(ArtworkFile(name.c_str()).string(), 0);
        else GfxLoadBmp(ArtworkFile(name.c_str()).string(), 0);
    });
}

void Screen::LoadSkin(int skin) {
    skin_ = std::clamp(skin, 0, kSkins - 1);
    LoadPicture(backdropPage_, BackdropName());
    LoadPicture(bannerSheet_, BannerSheetName(skin_));
    // Skin::Load builds its paths as "artwork\\" plus a name under the folder it is given, hence
    // the artwork folder's parent.
    toolkitSkin_.Load(artworkFolder_.parent_path(), skin_);
}

// skin_ 0 gives "backdrop1.jpg".
std::string Screen::BackdropName() const { return "backdrop" + std::to_string(skin_ + 1) + ".jpg"; }

// The banner goes onto a fresh table picture so that the previous game's
// banner does not show through the transparent parts of this one.
void Screen::ShowGameTitle(int gameId) {
    LoadPicture(backdropPage_, BackdropName());
    if (gameId >= 1 && gameId <= static_cast<int>(kBannerWidths.size())) {
        const BannerPlace banner = BannerInSheet(gameId);
        // The banner is centred across the page with its bottom row at 68; its transparent pixels
        // keep the table picture.
        GfxCopyTransparent(banner.x, banner.x + banner.width - 1, banner.y, banner.y + kBannerHeight - 1,
                           kPageWidth / 2 - banner.width / 2, kBannerBottomY, bannerSheet_, backdropPage_);
    }
    RestoreRect(0, 0, kPageWidth - 1, kPageHeight - 1);
}

void Screen::RestoreRect(int x1, int y1, int x2, int y2) {
    // The same coordinates are used on both pages; the destination is given by its left column and
    // bottom row.
    GfxCopy(x1, x2, y1, y2, x1, y2, backdropPage_, mainPage_);
    AddDirtyRect(x1, y1, x2, y2);
}

void Screen::RestoreRect(const UiRect& rect) {
    if (!rect.Empty()) RestoreRect(rect.x1, rect.y1, rect.x2, rect.y2);
}

}  // namespace quillon::ui
