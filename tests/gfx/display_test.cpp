// The display interface: opening by depth, presenting exactly the asked-for
// rectangle, cursor hooks, and the platform's depth and key hooks.
#include "gfx_test_support.h"

namespace {

using gfx_test::GfxTest;

class DisplayTest : public GfxTest {};

// The display is built with 24 as its only listed depth. GfxSetMode accepts 32, but GfxOpenDisplay
// then refuses it, so a depth the display lacks is caught only at open time.
TEST_F(DisplayTest, OpenFailsForDepthsTheDisplayRefuses) {
    MemoryDisplay display({24});
    EXPECT_FALSE(GfxOpenDisplay()) << "no display installed";
    GfxSetDisplay(&display);
    ASSERT_TRUE(GfxSetMode(800, 600, 32, 0));
    EXPECT_FALSE(GfxOpenDisplay());
    ASSERT_TRUE(GfxSetMode(800, 600, 24, 0));
    ASSERT_TRUE(GfxOpenDisplay());
    EXPECT_TRUE(display.IsOpen());
    EXPECT_EQ(display.Depth(), 24);
    EXPECT_EQ(display.Width(), 800);
    // These two calls fail inside GfxSetMode itself: 8 bits and a zero width are refused whether
    // or not a display is open.
    EXPECT_FALSE(GfxSetMode(800, 600, 8, 0));
    EXPECT_FALSE(GfxSetMode(0, 600, 24, 0));
    // The failed GfxSetMode calls leave the depth at the 24 set before them.
    EXPECT_EQ(GfxDepth(), 24);
    // The display is a local object, so it is uninstalled before the test returns and the library
    // is left holding no pointer to it.
    GfxSetDisplay(nullptr);
}

TEST_F(DisplayTest, PresentSendsExactlyTheClippedRectangle) {
    MemoryDisplay display;
    GfxSetDisplay(&display);
    ASSERT_TRUE(GfxSetMode(100, 80, 32, 0));
    const int page = MakeBuffer(120, 90, 0);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) {
            // x * 2 stays below 240 and y * 2 below 180, so every buffer pixel gets a different
            // colour. A pixel presented at the wrong place then cannot match its expected source.
            GfxSetColour(GfxRgb(x * 2, y * 2, 1));
            GfxPoint(x, y);
        }
    GfxPresent(10, 19, 5, 9, 30, 40);  // before opening: nothing
    ASSERT_TRUE(GfxOpenDisplay());
    // x1..x2 and y1..y2 are the inclusive buffer rectangle; destX is the page column of its left
    // edge and destBottomY the page row of its bottom edge. In the first case, 10 columns and 5
    // rows with left 30 and bottom 40 cover page rows 36..40, giving x 30, y 36, width 10, height
    // 5.
    struct Case {
        int x1, x2, y1, y2, destX, destBottomY;
        GfxPresentRect sent;  // on the display page
    };
    // Third case: buffer columns -5..-1 do not exist, leaving 0..4, which land on page columns
    // 95..99. Rows -3..-1 would land above the page, leaving rows 0..2.
    const Case cases[] = {
        {10, 19, 5, 9, 30, 40, {30, 36, 10, 5}},
        {0, 119, 0, 89, 0, 89, {0, 0, 100, 80}},      // buffer larger than the page
        {-5, 4, -3, 2, 90, 2, {95, 0, 5, 3}},         // past the buffer's and the page's corner
        {50, 60, 50, 40, 0, 0, {}},                   // reversed: nothing sent
        {0, 9, 0, 9, 100, 9, {}},                     // right of the page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x1 << ".." << c.x2 << ", " << c.y1 << ".." << c.y2);
        const std::size_t before = display.Presents().size();
        GfxPresent(c.x1, c.x2, c.y1, c.y2, c.destX, c.destBottomY);
        // A value-initialised sent rectangle has width 0 and marks a case where no present may be
        // recorded.
        if (c.sent.width == 0) {
            EXPECT_EQ(display.Presents().size(), before);
            continue;
        }
        ASSERT_EQ(display.Presents().size(), before + 1);
        const GfxPresentRect& got = display.Presents().back();
        EXPECT_EQ(got.x, c.sent.x);
        EXPECT_EQ(got.y, c.sent.y);
        EXPECT_EQ(got.width, c.sent.width);
        EXPECT_EQ(got.height, c.sent.height);
        // Page (x, y) shows buffer (x - destX + x1, y - destBottomY + y2).
        for (int y = got.y; y < got.y + got.height; ++y)
            for (int x = got.x; x < got.x + got.width; ++x) {
                // For the first case, page (30, 36) reads buffer (30 - 30 + 10, 36 - 40 + 9) =
                // (10, 5), the top-left corner of the source rectangle.
                const int bx = x - c.destX + c.x1, by = y - c.destBottomY + c.y2;
                ASSERT_EQ(display.Pixel(x, y), GfxGetPixel(bx, by)) << x << ", " << y;
            }
    }
    // Presenting leaves the buffer that was active before it.
    EXPECT_EQ(GfxActiveBuffer(), page);
    GfxCloseDisplay();
    EXPECT_FALSE(display.IsOpen());
    EXPECT_EQ(GfxActiveBuffer(), 0) << "closing releases the buffers";
    // A maximum x of -1 is what is reported once no buffer is active.
    EXPECT_EQ(GfxMaxX(), -1);
    GfxSetDisplay(nullptr);
}

TEST_F(DisplayTest, MouseHooksReachTheDisplay) {
    MemoryDisplay display;
    // This is called before any display is installed; the test only requires that it returns.
    GfxMouseVisible(1);  // no display: nothing to do
    GfxSetDisplay(&display);
    // GfxMouseInit leaves the cursor visible on the installed display.
    GfxMouseInit();
    EXPECT_TRUE(display.CursorVisible());
    GfxMouseVisible(0);
    EXPECT_FALSE(display.CursorVisible());
    GfxSetDisplay(nullptr);
}

TEST_F(DisplayTest, PlatformHooksAnswerDepthAndKeys) {
    // With no providers set, the depth hook answers 32 and every key queried reads as up.
    EXPECT_EQ(GfxDisplayBitsPerPixel(), 32);
    EXPECT_EQ(GfxKeyDown(0), 0);
    EXPECT_EQ(GfxKeyDown(57), 0);
    GfxSetDesktopDepthProvider([] { return 15; });
    // A 15-bit desktop is reported as 16 bits, while 24 passes through unchanged.
    EXPECT_EQ(GfxDisplayBitsPerPixel(), 16);
    GfxSetDesktopDepthProvider([] { return 24; });
    EXPECT_EQ(GfxDisplayBitsPerPixel(), 24);
    // Scan code 0 counts as a real key here: once the provider says it is down, GfxKeyDown reports
    // it just like 57, and an unlisted code stays up.
    GfxSetKeyStateProvider([](int scanCode) { return scanCode == 0 || scanCode == 57; });
    EXPECT_NE(GfxKeyDown(57), 0);
    EXPECT_NE(GfxKeyDown(0), 0);
    EXPECT_EQ(GfxKeyDown(1), 0);
}

TEST_F(DisplayTest, PaletteHoldsTheKeyColours) {
    namespace f = quillon::formats;
    GfxRgbTriple entries[4] = {};
    // GfxGetPalette returns how many entries it copied; one is asked for and one is expected.
    EXPECT_EQ(GfxGetPalette(f::kKeyPaletteIndex, 1, entries), 1);
    EXPECT_EQ(entries[0].r, f::kKeyColour.r);
    EXPECT_EQ(entries[0].g, f::kKeyColour.g);
    EXPECT_EQ(entries[0].b, f::kKeyColour.b);
    EXPECT_EQ(GfxGetPalette(f::kKeyPaletteIndex2, 1, entries), 1);
    EXPECT_EQ(entries[0].r, f::kKeyColour2.r);
    EXPECT_EQ(entries[0].b, f::kKeyColour2.b);
    // Only indexes 254 and 255 exist, so entries[1] holds index 255.
    EXPECT_EQ(GfxGetPalette(254, 4, entries), 2) << "entries past 255 are not copied";
    EXPECT_EQ(entries[1].r, 255);  // the grey ramp ends in white
    // Rebuilding the palette must keep the key colour at its index.
    GfxBuildPalette();
    EXPECT_EQ(GfxGetPalette(f::kKeyPaletteIndex, 1, entries), 1);
    EXPECT_EQ(entries[0].g, f::kKeyColour.g);
}

}  // namespace
