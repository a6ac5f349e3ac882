// Colours at each depth, lines, dashes, outlines and the cursor.
#include <set>
#include <utility>

#include "gfx_test_support.h"

namespace {

using gfx_test::GfxTest;
using Point = std::pair<int, int>;

class DrawingTest : public GfxTest {
protected:
    // Scans every pixel of the active buffer, with inclusive bounds from GfxMaxX and GfxMaxY, and
    // collects those differing from back. Tests can then compare exact pixel sets regardless of
    // drawing order.
    std::set<Point> Lit(std::uint32_t back) {
        std::set<Point> points;
        for (int y = 0; y <= GfxMaxY(); ++y)
            for (int x = 0; x <= GfxMaxX(); ++x)
                if (GfxGetPixel(x, y) != back) points.insert({x, y});
        return points;
    }
};

// At 24 and 32 bits each channel is kept whole as 0xRRGGBB after clamping to 0..255. At 16 bits
// the expected values match cutting to 5-6-5 and refilling the low bits from the top ones: red 200
// becomes 25, then 25 << 3 | 25 >> 2 = 206 = 0xCE.
TEST_F(DrawingTest, ColoursAreReducedToTheDepth) {
    struct Case {
        int depth, r, g, b;
        std::uint32_t value;
    };
    const Case cases[] = {
        {24, 1, 2, 3, 0x010203},       {32, 255, 128, 7, 0xFF8007},
        {32, -40, 300, 0, 0x00FF00},   // clamped
        {16, 255, 255, 255, 0xFFFFFF}, {16, 0, 0, 0, 0},
        {16, 1, 2, 3, 0x000000},       // below one 5-6-5 step
        {16, 8, 4, 8, 0x080408},       {16, 200, 100, 50, 0xCE6531},
    };
    for (const Case& c : cases) {
        // GfxRgb depends on the current depth, so the mode is set for each case.
        ASSERT_TRUE(GfxSetMode(800, 600, c.depth, 0));
        EXPECT_EQ(GfxRgb(c.r, c.g, c.b), c.value) << c.depth << ": " << c.r << "," << c.g << "," << c.b;
    }
}

// The second case is the first one reversed and must light the same pixels. The single-point case
// shows that a zero-length line still lights its end.
TEST_F(DrawingTest, LinesIncludeBothEndsAndMoveTheCursor) {
    struct Case {
        int x0, y0, x1, y1;
        std::set<Point> pixels;
    };
    const std::vector<Case> cases = {
        {2, 3, 5, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {5, 3, 2, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {4, 6, 4, 4, {{4, 4}, {4, 5}, {4, 6}}},
        {1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {7, 7, 7, 7, {{7, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1);
        // A fresh active buffer per case keeps earlier lines out of Lit.
        MakeBuffer(10, 10, 0);
        GfxSetColour(GfxRgb(255, 0, 0));
        GfxMove(c.x0, c.y0);
        GfxLineTo(c.x1, c.y1);
        EXPECT_EQ(Lit(0), c.pixels);
        EXPECT_EQ(GfxCursorX(), c.x1);
        EXPECT_EQ(GfxCursorY(), c.y1);
    }
    // GfxLineBy is relative: from x 1, a step of 2 leaves the cursor at 3.
    GfxMove(1, 1);
    GfxLineBy(2, 0);
    EXPECT_EQ(GfxCursorX(), 3);
}

// The expected pixels are those of the whole unclipped line, filtered to the clip rows. Clipping
// therefore must not restart the stepping at the clip edge and shift where the visible row changes
// fall.
TEST_F(DrawingTest, LinesEnteringFromOutsideKeepEveryVisiblePixel) {
    struct Case {
        int x0, y0, x1, y1;
        std::set<Point> pixels;
    };
    const auto span = [](int from, int to, int y, std::set<Point> points = {}) {
        for (int x = from; x <= to; ++x) points.insert({x, y});
        return points;
    };
    // Shallow lines whose row changes lie inside the buffer: row -1 for steps
    // 0..9, row 0 for 10..29, row 1 for 30..40.
    const std::vector<Case> cases = {
        {0, -1, 40, 1, span(10, 29, 0, span(30, 40, 1))},
        {40, 11, 0, 9, span(11, 30, 10, span(0, 10, 9))},
        {-1, 0, 1, 40, [] {
             std::set<Point> points;
             for (int y = 10; y <= 29; ++y) points.insert({0, y});
             for (int y = 30; y <= 40; ++y) points.insert({1, y});
             return points;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1);
        MakeBuffer(50, 50, 0);
        // The clip keeps rows 0..10, so the second case starts on row 11, outside it, and its
        // steps 0..9 (x 40..31) are dropped.
        GfxSetClip(0, 49, 0, 10);
        GfxSetColour(GfxRgb(255, 0, 0));
        GfxMove(c.x0, c.y0);
        GfxLineTo(c.x1, c.y1);
        std::set<Point> expected;
        for (const Point& p : c.pixels)
            if (p.second <= 10) expected.insert(p);
        EXPECT_EQ(Lit(0), expected);
    }
}

// The expected pixels show the pattern's lowest bit governing the first pixel and the sixteen bits
// repeating. So 0x000F also lights x 16..19 and 32..35.
TEST_F(DrawingTest, DashPatternRepeatsEverySixteenPixels) {
    MakeBuffer(40, 3, 0);
    GfxSetColour(GfxRgb(255, 255, 255));
    GfxMove(0, 0);
    GfxDashedLineTo(39, 0, 0x5555);  // dotted: first pixel on
    GfxMove(0, 2);
    GfxDashedLineTo(39, 2, 0x000F);  // four on, twelve off
    for (int x = 0; x < 40; ++x) {
        EXPECT_EQ(GfxGetPixel(x, 0) != 0, x % 2 == 0) << x;
        EXPECT_EQ(GfxGetPixel(x, 2) != 0, x % 16 < 4) << x;
    }
    // A dashed line, like a solid one, leaves the cursor at its end.
    EXPECT_EQ(GfxCursorX(), 39);
}

// With mode (2, 1), the left and right sides are two pixels thick and the top and bottom one. In
// the 1..6 by 1..5 rectangle only x 3..4 on rows 2..4 stay unlit.
TEST_F(DrawingTest, OutlineModeSetsTheSideThickness) {
    MakeBuffer(10, 10, 0);
    GfxSetColour(GfxRgb(0, 255, 0));
    GfxSetOutlineMode(2, 1);
    GfxDrawRect(1, 6, 1, 5);
    std::set<Point> expected;
    for (int y = 1; y <= 5; ++y)
        for (int x = 1; x <= 6; ++x)
            if (x <= 2 || x >= 5 || y == 1 || y == 5) expected.insert({x, y});
    EXPECT_EQ(Lit(0), expected);
}

TEST_F(DrawingTest, NothingHappensWithoutAnActiveBuffer) {
    const int handle = MakeBuffer(4, 4, 0);
    // A handle that names no buffer deselects the current one rather than keeping it, so every
    // drawing call that follows has no target.
    GfxSetActiveBuffer(handle + 100);
    EXPECT_EQ(GfxActiveBuffer(), 0);
    GfxSetColour(GfxRgb(255, 255, 255));
    GfxFillRect(0, 3, 0, 3);
    GfxPoint(1, 1);
    GfxMove(0, 0);
    GfxLineTo(3, 3);
    GfxSysPrint("x");
    // Reselecting the real buffer shows that none of the calls above reached it.
    GfxSetActiveBuffer(handle);
    EXPECT_TRUE(Lit(0).empty());
}

}  // namespace
