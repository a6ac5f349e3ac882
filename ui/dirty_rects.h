// Rectangles of the page that changed since the last present, and the small
// interface through which the toolkit reaches the screen that owns them.
#pragma once

#include <functional>
#include <vector>

namespace quillon {

// Inclusive pixel bounds.
struct UiRect {
    int x1 = 0;
    int x2 = -1;
    int y1 = 0;
    int y2 = -1;

    bool Empty() const { return x1 > x2 || y1 > y2; }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

bool Intersects(const UiRect& a, const UiRect& b);
UiRect Union(const UiRect& a, const UiRect& b);
UiRect Intersection(const UiRect& a, const UiRect& b);

// The dirty-rectangle list: a new rectangle that meets the last remembered one
// replaces it by their union, any other is appended.
class DirtyRectList {
public:
    void Add(const UiRect& rect);
    // Hands every rectangle, clipped to the 800 x 600 page, to `present` in
    // order and forgets them all. Rectangles wholly off the page are dropped.
    void Flush(const std::function<void(const UiRect&)>& present);
    const std::vector<UiRect>& Rects() const { return rects_; }

private:
    std::vector<UiRect> rects_;
};

// What the toolkit needs of the screen: remember a changed area, present the
// changed areas, and put the table back under an area.
class UiPresenter {
public:
    virtual ~UiPresenter() = default;
    virtual void AddDirtyRect(const UiRect& rect) = 0;
    virtual void FlushDirty() = 0;
    virtual void RestoreRect(const UiRect& rect) = 0;
};

// A presenter over a page buffer and a backdrop buffer of the graphics layer:
// flushing presents the changed areas of the page to the display.
class PagePresenter : public UiPresenter {
public:
    PagePresenter(int pageHandle, int backdropHandle) : page_(pageHandle), backdrop_(backdropHandle) {}
    void AddDirtyRect(const UiRect& rect) override { dirty_.Add(rect); }
    void FlushDirty() override;
    void RestoreRect(const UiRect& rect) override;
    const DirtyRectList& Dirty() const { return dirty_; }

private:
    int page_;
    int backdrop_;
    DirtyRectList dirty_;
};

}  // namespace quillon
