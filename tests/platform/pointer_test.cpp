/*
 * Tests the page-geometry helpers and the double-click tracker. Letterbox scales the 800 x 600
 * page by one factor to fit the window, centres it between bars, maps window points to page points
 * with clamping and maps page rectangles back. AlignedScaledCopy widens a changed page rectangle
 * to whole scaling steps so it lands on exact window pixels. The point helpers pack page x and y
 * into one parameter.
 */
#include "platform/pointer.h"

#include <gtest/gtest.h>

#include "platform/messages.h"

namespace quillon::platform {
namespace {

// At 1920 x 1080 the scale is 1080 / 600 = 1.8. Window (960, 1079) maps to ((960 - 240) / 1.8,
// 1079 / 1.8) = (400, 599.4), which truncates to (400, 599). Points in a bar or past the edge
// clamp, for example 1800 maps to 866 and clamps to 799.
TEST(Letterbox, MapsWindowPointsToThePageAndClampsTheBars) {
    struct Case {
        int windowW, windowH;
        Point window;
        Point page;
    };
    const Case cases[] = {
        {800, 600, {0, 0}, {0, 0}},
        {800, 600, {799, 599}, {799, 599}},
        {800, 600, {900, -5}, {799, 0}},
        {1600, 1200, {1599, 1199}, {799, 599}},
        // 1920 x 1080: the page is 1440 x 1080 with bars 240 wide on each side.
        {1920, 1080, {240, 0}, {0, 0}},
        {1920, 1080, {100, 540}, {0, 300}},
        {1920, 1080, {1800, 540}, {799, 300}},
        {1920, 1080, {960, 1079}, {400, 599}},
        // 800 x 800: bars 100 high above and below.
        {800, 800, {400, 50}, {400, 0}},
        {800, 800, {400, 750}, {400, 599}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Letterbox(c.windowW, c.windowH).WindowToPage(c.window), c.page)
            << c.windowW << "x" << c.windowH << " at " << c.window.x << "," << c.window.y;
    }
}

// Page rectangles are inclusive left, top, right, bottom; window rectangles are x, y, width,
// height. For {100, 50, 199, 149} that gives x = 240 + 100 * 1.8 = 420, y = 50 * 1.8 = 90 and a
// size of 100 * 1.8 = 180. A rectangle with right before left, or one wholly off the page,
// converts to false.
TEST(Letterbox, PageRectanglesMapBackIntoTheWindow) {
    const Letterbox box(1920, 1080);
    EXPECT_EQ(box.PageToWindow({0, 0, 799, 599}), (Letterbox::WindowRect{240, 0, 1440, 1080}));
    EXPECT_EQ(box.PageToWindow({100, 50, 199, 149}), (Letterbox::WindowRect{420, 90, 180, 180}));
    // Clamped to the page; empty when nothing of it is left.
    EXPECT_EQ(box.PageToWindow({-50, -50, 799, 899}), (Letterbox::WindowRect{240, 0, 1440, 1080}));
    EXPECT_FALSE(box.PageToWindow({500, 10, 400, 20}));
    EXPECT_FALSE(box.PageToWindow({900, 10, 1000, 20}));
}

// The part is widened outward to multiples of the reduced ratio's denominator. At 32 / 25, x from
// 30 to 79 becomes 25 to 99, a width of 75, which maps to 32 and a width of 96. In the odd window,
// step 4 turns 5 into 4 to 7, which maps to 12 + 4 * 5 / 4 = 17 with a width of 5.
TEST(AlignedScaledCopy, WidensAPartToWholeWindowPixelsAndScalesItLikeTheWholePage) {
    struct Case {
        const char* what;
        Letterbox::WindowRect wholePage;
        PageRect part;
        ScaledCopy copy;
    };
    const Case cases[] = {
        {"unscaled: the part itself", {0, 0, 800, 600}, {10, 20, 29, 59}, {{10, 20, 20, 40}, {10, 20, 20, 40}}},
        // 1024 / 800 = 32 / 25: whole steps of 25 page pixels.
        {"1024 x 768", {0, 0, 1024, 768}, {30, 60, 79, 74}, {{25, 50, 75, 25}, {32, 64, 96, 32}}},
        {"a step that ends at the page edge", {0, 0, 1024, 768}, {790, 590, 799, 599},
         {{775, 575, 25, 25}, {992, 736, 32, 32}}},
        // 1440 / 800 = 9 / 5, beside bars 240 pixels wide.
        {"letterboxed 1920 x 1080", {240, 0, 1440, 1080}, {101, 3, 101, 3}, {{100, 0, 5, 5}, {420, 0, 9, 9}}},
        {"the whole page", {240, 0, 1440, 1080}, {0, 0, 799, 599}, {{0, 0, 800, 600}, {240, 0, 1440, 1080}}},
        // 1000 / 800 = 750 / 600 = 5 / 4: steps of 4 page pixels.
        {"odd window", {12, 9, 1000, 750}, {5, 5, 5, 5}, {{4, 4, 4, 4}, {17, 14, 5, 5}}},
    };
    for (const Case& c : cases) EXPECT_EQ(AlignedScaledCopy(c.wholePage, c.part), c.copy) << c.what;
}

// x is in the low 16 bits and y in the 16 above it.
TEST(PointParam, PacksAndUnpacksPagePoints) {
    EXPECT_EQ(MakePointParam(799, 599), 799 | (599 << 16));
    EXPECT_EQ(PointX(MakePointParam(799, 599)), 799);
    EXPECT_EQ(PointY(MakePointParam(12, 599)), 599);
}

// The first press is always at (100, 100) at 1000 ms. A second press pairs with it only when it
// comes within 500 ms inclusive, uses the same button and is 4 pixels or less away on each axis.
TEST(DoubleClick, SecondPressPairsOnlyWhenSoonAndNear) {
    struct Case {
        const char* what;
        int button;
        Point at;
        std::uint64_t ms;
        bool paired;
    };
    const Case cases[] = {
        {"quick, same spot", 1, {100, 100}, 300, true},
        {"at the time limit", 1, {100, 100}, 500, true},
        {"too late", 1, {100, 100}, 501, false},
        {"4 pixels away", 1, {104, 96}, 100, true},
        {"5 pixels away: another card", 1, {105, 100}, 100, false},
        {"other button", 3, {100, 100}, 100, false},
    };
    for (const Case& c : cases) {
        DoubleClickTracker tracker;
        EXPECT_FALSE(tracker.Press(1, {100, 100}, 1000)) << c.what;
        EXPECT_EQ(tracker.Press(c.button, c.at, 1000 + c.ms), c.paired) << c.what;
    }
}

// After a pair the tracker starts over, so the third press counts as a first press and the fourth
// pairs with it.
TEST(DoubleClick, AThirdQuickPressStartsANewPair) {
    DoubleClickTracker tracker;
    EXPECT_FALSE(tracker.Press(1, {10, 10}, 0));
    EXPECT_TRUE(tracker.Press(1, {10, 10}, 100));
    EXPECT_FALSE(tracker.Press(1, {10, 10}, 200));
    EXPECT_TRUE(tracker.Press(1, {10, 10}, 300));
}

}  // namespace
}  // namespace quillon::platform
