// Colours, the graphics cursor, points, lines, rectangles and the clip box.
#include <algorithm>
#include <cstdlib>

#include "gfx/context.h"

namespace gfx_internal {

// The clip box lies inside the buffer, so the intersection bounds every row and column written; a
// box outside it yields an all-zero box and no rows.
void FillBox(Buffer& buffer, const Box& box, Pixel colour) {
    const Box visible = Intersect(box, buffer.clip);
    for (std::int64_t y = visible.top; y < visible.bottom; ++y) {
        std::fill(buffer.Row(y) + visible.left, buffer.Row(y) + visible.right, colour);
    }
}

// Full coverage writes the colour unchanged, so callers pass one already quantised; partial
// coverage mixes each channel with the pixel beneath.
void BlendPixel(Buffer& buffer, std::int64_t x, std::int64_t y, Pixel colour, int coverage,
                int depth) {
    const Box& clip = buffer.clip;
    if (coverage <= 0 || x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) {
        return;
    }
    Pixel& target = buffer.Row(y)[x];
    if (coverage >= 255) {
        target = colour;
        return;
    }
    const auto mix = [coverage](int fore, int back) {
        // Rounds to nearest: coverage 128 of 255 over 0 on a channel of 255 gives (32640 + 127) /
        // 255 = 128.
        return (fore * coverage + back * (255 - coverage) + 127) / 255;
    };
    // A blend can yield channel values that 5-6-5 cannot hold, so the result is quantised again.
    target = Quantise(PackRgb(mix(RedOf(colour), RedOf(target)),
                              mix(GreenOf(colour), GreenOf(target)),
                              mix(BlueOf(colour), BlueOf(target))),
                      depth);
}

}  // namespace gfx_internal

using namespace gfx_internal;

std::uint32_t GfxRgb(int red, int green, int blue) {
    // Channels are clamped to 0..255 before packing; at 16 bits red 200 becomes 206, since 200 >>
    // 3 = 25 expands to (25 << 3) | (25 >> 2).
    const auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    return Quantise(PackRgb(clamp(red), clamp(green), clamp(blue)), Current().depth);
}

void GfxSetColour(std::uint32_t colour) {
    Context& c = Current();
    c.colour = Quantise(colour, c.depth);
}

std::uint32_t GfxGetPixel(int x, int y) {
    const Buffer* b = Current().Active();
    // Bounds are the buffer's, not the clip box's; with no active buffer or off the buffer the
    // answer is 0.
    if (b == nullptr || x < 0 || y < 0 || x >= b->width || y >= b->height) return 0;
    return b->Row(y)[x];
}

void GfxMove(int x, int y) {
    Context& c = Current();
    c.cursorX = x;
    c.cursorY = y;
}

namespace {

// Cursor arithmetic saturates instead of wrapping around.
int SaturatedAdd(int a, int b) {
    // Summed in 64 bits and clamped to the int32 range, so a move past the limit stops there.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} + b, INT32_MIN, INT32_MAX));
}

// The first step t (negative ones included) at which a line's minor offset
// reaches m, clamped well inside the int64 range.
std::int64_t StepWhereOffsetReaches(std::int64_t m, std::int64_t majorLength,
                                    std::int64_t minorLength) {
    // The ceiling of (2m - 1) majorLength / (2 minorLength), in 128 bits so the products cannot
    // overflow. Example: m = 1, majorLength 10, minorLength 3 gives 10 / 6 rounded up to 2; the
    // offset is 0 at step 1 and 1 at step 2.
    const __int128 numerator = (static_cast<__int128>(2) * m - 1) * majorLength;
    const __int128 denominator = static_cast<__int128>(2) * minorLength;
    __int128 step = numerator / denominator;  // truncated toward zero: round up positives
    // Truncation already rounds negative quotients up, so only positive ones with a remainder need
    // the increment.
    if (numerator % denominator != 0 && numerator > 0) ++step;
    // Half the range leaves room for the caller's minus one and the comparisons after it.
    return static_cast<std::int64_t>(std::clamp<__int128>(step, INT64_MIN / 2, INT64_MAX / 2));
}

// The pixels of a line from (x0, y0) to (x1, y1): step t along the major axis
// sets the minor coordinate to the rounded exact position. Only the steps that
// can land inside the clip box are visited, so a line of any length costs no
// more than the visible part.
template <typename Plot>
void ForEachLinePixel(const Box& clip, int x0, int y0, int x1, int y1, Plot plot) {
    if (clip.Empty()) return;
    const std::int64_t dx = std::int64_t{x1} - x0, dy = std::int64_t{y1} - y0;
    // Ties go to x, so a 45-degree line steps along x.
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
    const std::int64_t majorDelta = xMajor ? dx : dy, minorDelta = xMajor ? dy : dx;
    const std::int64_t majorLength = std::llabs(majorDelta), minorLength = std::llabs(minorDelta);
    const int majorSign = majorDelta < 0 ? -1 : 1, minorSign = minorDelta < 0 ? -1 : 1;
    const std::int64_t majorMin = xMajor ? clip.left : clip.top;
    const std::int64_t majorMax = (xMajor ? clip.right : clip.bottom) - 1;
    const std::int64_t minorMin = xMajor ? clip.top : clip.left;
    const std::int64_t minorMax = (xMajor ? clip.bottom : clip.right) - 1;

    // Steps whose major coordinate lies in the clip box.
    std::int64_t first = majorSign > 0 ? majorMin - major0 : major0 - majorMax;
    std::int64_t last = majorSign > 0 ? majorMax - major0 : major0 - majorMin;
    if (minorLength > 0) {
        // Steps whose minor coordinate lies in it. The offset at step t is
        // floor((2 t minorLength + majorLength) / (2 majorLength)), which is at
        // least m exactly when t >= (2m - 1) majorLength / (2 minorLength).
        const std::int64_t a = minorSign > 0 ? minorMin - minor0 : minor0 - minorMax;
        const std::int64_t b = minorSign > 0 ? minorMax - minor0 : minor0 - minorMin;
        first = std::max(first, StepWhereOffsetReaches(a, majorLength, minorLength));
        // The last step whose offset is at most b is one before the step where it reaches b + 1.
        last = std::min(last, StepWhereOffsetReaches(b + 1, majorLength, minorLength) - 1);
    }
    // Steps stay on the line, both end points included, so consecutive line calls share their
    // joint pixel.
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, majorLength);
    for (std::int64_t t = first; t <= last; ++t) {
        // The offset is t * minorLength / majorLength rounded half up; for (0,0) to (10,3), step 5
        // gives 40 / 20 = 2. A zero-length line plots its start at step 0 only.
        const std::int64_t minorOffset =
            majorLength == 0
                ? 0
                : static_cast<std::int64_t>((static_cast<__int128>(2) * t * minorLength + majorLength) /
                                            (2 * static_cast<__int128>(majorLength)));
        const std::int64_t major = major0 + majorSign * t;
        const std::int64_t minor = minor0 + minorSign * minorOffset;
        const std::int64_t x = xMajor ? major : minor, y = xMajor ? minor : major;
        // This check keeps every plotted pixel inside the clip box whatever the step bounds admit,
        // for example when minorLength is 0 and the minor coordinate lies outside.
        if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) plot(x, y, t);
    }
}

void DrawLine(int x, int y, std::uint16_t pattern) {
    Context& c = Current();
    Buffer* buffer = c.Active();
    if (buffer != nullptr) {
        ForEachLinePixel(buffer->clip, c.cursorX, c.cursorY, x, y,
                         [buffer, pattern, colour = c.colour](std::int64_t px, std::int64_t py,
                                                              std::int64_t index) {
                             // The pattern bit is picked by the step from the start point, so
                             // dashes stay anchored to the start whatever the clip; pixels are
                             // written directly, without blending.
                             if ((pattern >> (index % 16)) & 1) buffer->Row(py)[px] = colour;
                         });
    }
    // The cursor moves to the end point even with no active buffer.
    c.cursorX = x;
    c.cursorY = y;
}

}  // namespace

void GfxMoveBy(int dx, int dy) {
    Context& c = Current();
    GfxMove(SaturatedAdd(c.cursorX, dx), SaturatedAdd(c.cursorY, dy));
}

int GfxCursorX() { return Current().cursorX; }
int GfxCursorY() { return Current().cursorY; }

void GfxLineTo(int x, int y) { DrawLine(x, y, 0xFFFF); }

void GfxLineBy(int dx, int dy) {
    const Context& c = Current();
    DrawLine(SaturatedAdd(c.cursorX, dx), SaturatedAdd(c.cursorY, dy), 0xFFFF);
}

void GfxDashedLineTo(int x, int y, std::uint16_t pattern) { DrawLine(x, y, pattern); }

void GfxFillRect(int x1, int x2, int y1, int y2) {
    Context& c = Current();
    if (Buffer* buffer = c.Active()) FillBox(*buffer, BoxFromInclusive(x1, x2, y1, y2), c.colour);
}

void GfxDrawRect(int x1, int x2, int y1, int y2) {
    Context& c = Current();
    Buffer* buffer = c.Active();
    const Box box = BoxFromInclusive(x1, x2, y1, y2);
    if (buffer == nullptr || box.Empty()) return;
    // Sides are clamped to the box, so a thick outline fills a small box: a 4-row box with
    // outlineY 3 gets top rows 0-2 and bottom rows 1-3. Corners are filled twice in one colour.
    const std::int64_t sideWidth = std::min<std::int64_t>(c.outlineX, box.Width());
    const std::int64_t sideHeight = std::min<std::int64_t>(c.outlineY, box.Height());
    FillBox(*buffer, {box.left, box.top, box.right, box.top + sideHeight}, c.colour);
    FillBox(*buffer, {box.left, box.bottom - sideHeight, box.right, box.bottom}, c.colour);
    FillBox(*buffer, {box.left, box.top, box.left + sideWidth, box.bottom}, c.colour);
    FillBox(*buffer, {box.right - sideWidth, box.top, box.right, box.bottom}, c.colour);
}

void GfxSetOutlineMode(int outlineX, int outlineY) {
    Context& c = Current();
    // Values below 1 are raised to 1, so an outline always has width.
    c.outlineX = std::max(outlineX, 1);
    c.outlineY = std::max(outlineY, 1);
}

void GfxPoint(int x, int y) {
    Context& c = Current();
    // Full coverage makes this a clipped direct write of the current colour.
    if (Buffer* buffer = c.Active()) BlendPixel(*buffer, x, y, c.colour, 255, c.depth);
}

void GfxSetClip(int x1, int x2, int y1, int y2) {
    if (Buffer* buffer = Current().Active()) {
        // Intersecting with the buffer keeps the clip inside it; reversed ends or a box off the
        // buffer give an empty clip, so nothing draws until it is set again.
        buffer->clip = Intersect(BoxFromInclusive(x1, x2, y1, y2), buffer->Bounds());
    }
}
