/*
 * Converts between window pixels and the fixed page using one uniform scale and centring offsets.
 * It also works out partial copies that line up with a whole-page copy, and pairs mouse presses
 * into double-clicks.
 */
#include "platform/pointer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <utility>

namespace quillon::platform {

Point ClampToPage(Point p) {
    return {std::clamp(p.x, 0, kPageWidth - 1), std::clamp(p.y, 0, kPageHeight - 1)};
}

Letterbox::Letterbox(int windowWidth, int windowHeight) {
    // A zero-size window is treated as 1 x 1 so the scale is never zero. Example: a 1000 x 600
    // window gives scale 1.0, offsetX 100 and offsetY 0.
    const int w = std::max(windowWidth, 1);
    const int h = std::max(windowHeight, 1);
    scale_ = std::min(static_cast<double>(w) / kPageWidth, static_cast<double>(h) / kPageHeight);
    offsetX_ = (w - kPageWidth * scale_) / 2.0;
    offsetY_ = (h - kPageHeight * scale_) / 2.0;
}

Point Letterbox::WindowToPage(Point window) const {
    const auto toPage = [this](int v, double offset) {
        // floor rather than truncation sends points just left of or above the page below 0, where
        // clamping catches them.
        return static_cast<int>(std::floor((v - offset) / scale_));
    };
    return ClampToPage({toPage(window.x, offsetX_), toPage(window.y, offsetY_)});
}

std::optional<Letterbox::WindowRect> Letterbox::PageToWindow(PageRect page) const {
    const int left = std::max(page.left, 0);
    const int top = std::max(page.top, 0);
    const int right = std::min(page.right, kPageWidth - 1);
    const int bottom = std::min(page.bottom, kPageHeight - 1);
    if (left > right || top > bottom) return std::nullopt;
    const int x0 = static_cast<int>(std::ceil(offsetX_ + left * scale_));
    const int y0 = static_cast<int>(std::ceil(offsetY_ + top * scale_));
    const int x1 = static_cast<int>(std::ceil(offsetX_ + (right + 1) * scale_));
    const int y1 = static_cast<int>(std::ceil(offsetY_ + (bottom + 1) * scale_));
    // Ceil on both edges makes neighbouring rectangles meet with no gap or overlap; at scale 1.25
    // with no offset, page 0..3 gives x 0 and width 5. A width or height of at least 1 keeps thin
    // rectangles visible.
    return WindowRect{x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)};
}

namespace {

struct Span {
    int start;
    int length;
};

// The page pixels [first, last] widened to whole steps of the smallest run of
// page pixels that scales to a whole number of window pixels: the page span
// and the window span it scales to, offset by `origin`.
std::pair<Span, Span> AlignedSpan(int first, int last, int pageSize, int windowSize, int origin) {
    // Example: 800 page columns in 1000 window pixels have gcd 200, so step is 4, and 4 page
    // pixels become 5 window pixels. Part 10..13 widens to 8..15, which maps to window 10..19 plus
    // origin.
    const int step = pageSize / std::gcd(pageSize, windowSize);
    const int from = first / step * step;
    const int to = std::min(pageSize, (last / step + 1) * step);
    // The product is taken in long long so it cannot overflow int.
    const auto scaled = [&](int v) { return static_cast<int>(static_cast<long long>(v) * windowSize / pageSize); };
    return {{from, to - from}, {origin + scaled(from), scaled(to) - scaled(from)}};
}

}  // namespace

ScaledCopy AlignedScaledCopy(const Letterbox::WindowRect& wholePage, PageRect part) {
    const auto [pageX, windowX] = AlignedSpan(part.left, part.right, kPageWidth, wholePage.w, wholePage.x);
    const auto [pageY, windowY] = AlignedSpan(part.top, part.bottom, kPageHeight, wholePage.h, wholePage.y);
    return {{pageX.start, pageY.start, pageX.length, pageY.length},
            {windowX.start, windowY.start, windowX.length, windowY.length}};
}

bool DoubleClickTracker::Press(int button, Point at, std::uint64_t ms) {
    // ms is unsigned, so a press timed before the first one wraps to a huge gap and never pairs.
    const bool pairs = first_ && first_->button == button && ms - first_->ms <= timeMs_ &&
                       std::abs(at.x - first_->at.x) <= radius_ && std::abs(at.y - first_->at.y) <= radius_;
    if (pairs) {
        first_.reset();
        return true;
    }
    first_ = FirstPress{button, at, ms};
    return false;
}

}  // namespace quillon::platform
