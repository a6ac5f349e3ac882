// Pointer geometry: the 800 x 600 page letterboxed into a window of any size,
// and double-click detection.
#pragma once

#include <cstdint>
#include <optional>

namespace quillon::platform {

inline constexpr int kPageWidth = 800;
inline constexpr int kPageHeight = 600;

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Inclusive corners, as the program's rectangles are.
struct PageRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const PageRect&, const PageRect&) = default;
};

// A point in the bars around the page, or beyond the window, lands on the
// nearest page edge.
Point ClampToPage(Point p);

// The page scaled as large as fits, keeping its shape, centred in the window.
class Letterbox {
public:
    Letterbox(int windowWidth, int windowHeight);
    Point WindowToPage(Point window) const;  // clamped to the page
    // Window-coordinate rectangle (x, y, w, h) covering the page rectangle;
    // nullopt when the rectangle is empty after clamping to the page.
    struct WindowRect {
        int x, y, w, h;
        friend bool operator==(const WindowRect&, const WindowRect&) = default;
    };
    std::optional<WindowRect> PageToWindow(PageRect page) const;

private:
    double scale_;
    double offsetX_;
    double offsetY_;
};

// One rectangle of the page copied scaled into the window: `from` in page
// pixels, `to` in window pixels, both (x, y, w, h).
struct ScaledCopy {
    Letterbox::WindowRect from;
    Letterbox::WindowRect to;
    friend bool operator==(const ScaledCopy&, const ScaledCopy&) = default;
};

// The copy that brings `part` of the page (inside the page) up to date in a
// window where the whole page fills `wholePage`. The part is widened to the
// nearest page columns and rows that scale to whole window pixels, so that,
// inside it, the copy samples the page exactly as the copy of the whole page
// does and no seam shows between parts drawn at different times.
ScaledCopy AlignedScaledCopy(const Letterbox::WindowRect& wholePage, PageRect part);

// A second press of the same button within timeMs of the first and at most
// radius pixels away from it, on each axis, is a double-click. A third press
// starts a new pair.
class DoubleClickTracker {
public:
    static constexpr std::uint32_t kDefaultTimeMs = 500;
    static constexpr int kDefaultRadius = 4;

    explicit DoubleClickTracker(std::uint32_t timeMs = kDefaultTimeMs, int radius = kDefaultRadius)
        : timeMs_(timeMs), radius_(radius) {}

    bool Press(int button, Point at, std::uint64_t ms);

private:
    struct FirstPress {
        int button;
        Point at;
        std::uint64_t ms;
    };
    std::uint32_t timeMs_;
    int radius_;
    std::optional<FirstPress> first_;
};

}  // namespace quillon::platform
