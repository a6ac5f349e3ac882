#include "ui/screen.h"

#include <algorithm>
#include <utility>

#include "gfx/gfx.h"

namespace quillon::ui {
namespace {

bool Contains(const DirtyRect& outer, const DirtyRect& inner) {
    return outer.x1 <= inner.x1 && outer.y1 <= inner.y1 && outer.x2 >= inner.x2 && outer.y2 >= inner.y2;
}

}  // namespace

Screen::Screen(std::filesystem::path artworkFolder, std::function<void()> show)
    : artworkFolder_(std::move(artworkFolder)),
      show_(std::move(show)),
      mainPage_(GfxAllocBuffer(kPageWidth, kPageHeight)),
      backdropPage_(GfxAllocBuffer(kPageWidth, kPageHeight)) {}

Screen::~Screen() {
    GfxFreeBuffer(backdropPage_);
    GfxFreeBuffer(mainPage_);
}

void Screen::AddDirtyRect(int x1, int y1, int x2, int y2) {
    const DirtyRect rect{std::max(x1, 0), std::max(y1, 0), std::min(x2, kPageWidth - 1),
                         std::min(y2, kPageHeight - 1)};
    if (rect.x1 > rect.x2 || rect.y1 > rect.y2) return;
    if (std::ranges::any_of(dirty_, [&](const DirtyRect& r) { return Contains(r, rect); })) return;
    std::erase_if(dirty_, [&](const DirtyRect& r) { return Contains(rect, r); });
    dirty_.push_back(rect);
}

void Screen::FlushDirty() {
    if (dirty_.empty()) return;
    const int previous = GfxActiveBuffer();
    GfxSetActiveBuffer(mainPage_);
    for (const DirtyRect& r : dirty_) GfxPresent(r.x1, r.x2, r.y1, r.y2, r.x1, r.y2);
    GfxSetActiveBuffer(previous);
    dirty_.clear();
    if (show_) show_();
}

void Screen::ShowTitle() {
    const int previous = GfxActiveBuffer();
    GfxSetActiveBuffer(mainPage_);
    GfxSetColour(GfxRgb(0, 0, 0));
    GfxFillRect(0, kPageWidth - 1, 0, kPageHeight - 1);
    GfxLoadJpeg(ArtworkFile("title.jpg").string(), 0);
    GfxSetActiveBuffer(previous);
    AddWholePageDirty();
}

}  // namespace quillon::ui
