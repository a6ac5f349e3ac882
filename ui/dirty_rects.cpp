/*
 * Rectangle helpers on inclusive bounds, a list that merges each new changed area into the last
 * one when they meet, and a presenter that flushes the list. On flush, each area is clipped to the
 * 800 x 600 page and presented from the page buffer.
 */
#include "ui/dirty_rects.h"

#include <algorithm>

#include "gfx/gfx.h"

namespace quillon {

namespace {
constexpr UiRect kPage{0, 799, 0, 599};
}

bool Intersects(const UiRect& a, const UiRect& b) {
    // Bounds are inclusive, so rectangles that share only an edge column meet: x 0..10 and x
    // 10..20 intersect.
    return !a.Empty() && !b.Empty() && a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

UiRect Union(const UiRect& a, const UiRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.x1, b.x1), std::max(a.x2, b.x2), std::min(a.y1, b.y1), std::max(a.y2, b.y2)};
}

UiRect Intersection(const UiRect& a, const UiRect& b) {
    // Nothing here checks for emptiness, so disjoint inputs give inverted bounds. For example, x
    // 900..1000 against the page gives 900..799, which Empty() reports.
    return {std::max(a.x1, b.x1), std::min(a.x2, b.x2), std::max(a.y1, b.y1), std::min(a.y2, b.y2)};
}

void DirtyRectList::Add(const UiRect& rect) {
    if (rect.Empty()) return;
    // Only the last rectangle is checked, so a union that grows over earlier entries leaves them
    // as separate, overlapping rectangles.
    if (!rects_.empty() && Intersects(rects_.back(), rect)) {
        rects_.back() = Union(rects_.back(), rect);
    } else {
        rects_.push_back(rect);
    }
}

void DirtyRectList::Flush(const std::function<void(const UiRect&)>& present) {
    for (const UiRect& rect : rects_) {
        const UiRect clipped = Intersection(rect, kPage);
        if (!clipped.Empty()) present(clipped);
    }
    rects_.clear();
}

void PagePresenter::FlushDirty() {
    const int previous = GfxActiveBuffer();
    // The page is active for the presents, and the caller's buffer is put back afterwards.
    GfxSetActiveBuffer(page_);
    dirty_.Flush([](const UiRect& r) { GfxPresent(r.x1, r.x2, r.y1, r.y2, r.x1, r.y2); });
    GfxSetActiveBuffer(previous);
}

void PagePresenter::RestoreRect(const UiRect& rect) {
    GfxCopy(rect.x1, rect.x2, rect.y1, rect.y2, rect.x1, rect.y2, backdrop_, page_);
}

}  // namespace quillon
