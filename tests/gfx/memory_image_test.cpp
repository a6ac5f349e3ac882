// Memory images: the size rules callers allocate by, round trips at every
// depth, and the 800 x 600 to 200 x 150 preview path.
#include <climits>
#include <cmath>

#include "gfx_test_support.h"

namespace {

using gfx_test::GfxTest;

// Test fixture whose FillPattern draws only through the public calls, so each test compares pixels
// those calls produced.
class MemoryImageTest : public GfxTest {
protected:
    // Gives every pixel of the active buffer a colour that depends on both x and y, so a pixel
    // copied to the wrong place changes the snapshot.
    void FillPattern() {
        for (int y = 0; y <= GfxMaxY(); ++y)
            for (int x = 0; x <= GfxMaxX(); ++x) {
                GfxSetColour(GfxRgb(x * 37, y * 53, (x + y) * 11));
                GfxPoint(x, y);
            }
    }
};

TEST_F(MemoryImageTest, SizesFollowTheDepth) {
    struct Case {
        int depth, width, height;
        std::size_t imageSize, capacity;
    };
    // At 16 and 24 bits an image takes 2 and 3 bytes a pixel. At 32 bits it still takes 3, but the
    // capacity grows by 35% and rounds up: 52 x 82 x 3 = 12792, times 1.35 is 17269.2, so 17270. A
    // width of zero or below gives 0 for both.
    const Case cases[] = {
        {16, 52, 82, 52 * 82 * 2, 52 * 82 * 2},
        {24, 52, 82, 52 * 82 * 3, 52 * 82 * 3},
        {32, 52, 82, 52 * 82 * 3, (52 * 82 * 3 * 135 + 99) / 100},
        {32, 800, 600, 800 * 600 * 3, 800 * 600 * 3 * 135 / 100},
        {24, 0, 10, 0, 0},
        {24, -4, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.depth << " bits, " << c.width << " x " << c.height);
        // The mode is set for each case because the size rule follows the current depth.
        ASSERT_TRUE(GfxSetMode(800, 600, c.depth, 0));
        EXPECT_EQ(GfxImageSize(c.width, c.height), c.imageSize);
        EXPECT_EQ(GfxMemoryImage(c.width, c.height).Capacity(), c.capacity);
    }
}

TEST_F(MemoryImageTest, RoundTripIsExactAtEveryDepth) {
    // At every depth the pattern must come back exactly. The white fill between get and put proves
    // that the pixels come from the image and not from what was left in the buffer.
    for (const int depth : {16, 24, 32}) {
        SCOPED_TRACE(depth);
        GfxFreshContext fresh;
        ASSERT_TRUE(GfxSetMode(800, 600, depth, 0));
        MakeBuffer(800, 600, 0);
        FillPattern();
        const auto before = Snapshot();
        GfxMemoryImage image(800, 600);  // the largest image the program keeps
        ASSERT_TRUE(GfxGetImage(image, 0, 799, 0, 599));
        GfxSetColour(GfxRgb(255, 255, 255));
        GfxFillRect(0, 799, 0, 599);
        ASSERT_TRUE(GfxPutImage(image, 0, 799, 0, 599));
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(MemoryImageTest, RefusesRectanglesThatDoNotFit) {
    MakeBuffer(20, 20, GfxRgb(7, 7, 7));
    GfxMemoryImage small(4, 4);
    // A 6 x 6 rectangle does not fit the 4 x 4 image, and a rectangle whose right edge lies left
    // of its left edge is refused too. Neither refusal stores anything.
    EXPECT_FALSE(GfxGetImage(small, 0, 5, 0, 5));
    EXPECT_FALSE(GfxGetImage(small, 3, 0, 0, 3)) << "reversed";
    EXPECT_TRUE(small.Empty());
    ASSERT_TRUE(GfxGetImage(small, 0, 3, 0, 3));
    // Putting back needs exactly the stored 4 x 4 size, so a 5 x 4 rectangle is refused.
    EXPECT_FALSE(GfxPutImage(small, 0, 4, 0, 3)) << "not the stored size";
    // A cursor at the extreme coordinates together with the largest size must be refused rather
    // than yield a rectangle whose edges overflow.
    GfxMove(INT_MAX, INT_MIN);
    EXPECT_FALSE(GfxGetDib(small, INT_MAX, INT_MAX));
    // A default-constructed image that was never filled has nothing to put.
    GfxMemoryImage never;
    EXPECT_FALSE(GfxPutImage(never, 0, 0, 0, 0));
}

TEST_F(MemoryImageTest, PreviewScalesWithABoxFilter) {
    MakeBuffer(800, 600, 0);
    // One-pixel black and white stripes, a solid red block, a 4x4 green cell.
    for (int x = 0; x < 400; x += 2) {
        GfxSetColour(GfxRgb(255, 255, 255));
        GfxFillRect(x, x, 0, 299);
    }
    GfxSetColour(GfxRgb(200, 0, 0));
    GfxFillRect(400, 799, 0, 299);
    GfxSetColour(GfxRgb(0, 160, 0));
    GfxFillRect(400, 403, 300, 303);

    // This is a 4:1 reduction, so each preview pixel averages a 4 x 4 block. At (20, 20) the block
    // is columns 80 to 83: two white and two black average 127.5, grey within one step. (150, 30)
    // lies in the red block, and (100, 75) is exactly the 4 x 4 green cell.
    GfxMemoryImage page(800, 600), preview(200, 150);
    // The Dib calls take the cursor as the bottom-left corner, so an 800 x 600 rectangle from (0,
    // 599) covers the whole page.
    GfxMove(0, 599);
    ASSERT_TRUE(GfxGetDib(page, 800, 600));
    ASSERT_TRUE(GfxScaleImage(page, preview, 800, 600, 200, 150));
    const int target = MakeBuffer(300, 200, GfxRgb(1, 1, 1));
    // The 200 x 150 preview ends on row 160, so it fills columns 10 to 209 and rows 11 to 160.
    // Columns 9 and 210 must therefore keep the background.
    GfxMove(10, 160);
    ASSERT_TRUE(GfxPutDib(preview, 200, 150));
    ASSERT_EQ(GfxActiveBuffer(), target);

    const auto near = [](std::uint32_t pixel, int r, int g, int b) {
        return std::abs(int((pixel >> 16) & 0xFF) - r) <= 1 &&
               std::abs(int((pixel >> 8) & 0xFF) - g) <= 1 && std::abs(int(pixel & 0xFF) - b) <= 1;
    };
    // Preview (px, py) sits at (10 + px, 11 + py).
    EXPECT_TRUE(near(GfxGetPixel(10 + 20, 11 + 20), 128, 128, 128)) << "stripes average to grey";
    EXPECT_TRUE(near(GfxGetPixel(10 + 150, 11 + 30), 200, 0, 0));
    EXPECT_TRUE(near(GfxGetPixel(10 + 100, 11 + 75), 0, 160, 0));
    EXPECT_EQ(GfxGetPixel(9, 100), GfxRgb(1, 1, 1));
    EXPECT_EQ(GfxGetPixel(210, 100), GfxRgb(1, 1, 1));
}

TEST_F(MemoryImageTest, NonIntegerRatiosWeighSourcePixelsByCoveredArea) {
    // The source row is 0, 90, 180. Output 0 covers source 0 and half of source 1: (0 + 45) / 1.5
    // = 30. Output 1 covers the other half of 1 and all of 2: (45 + 180) / 1.5 = 150.
    MakeBuffer(3, 1, 0);
    GfxSetColour(GfxRgb(90, 90, 90));
    GfxPoint(1, 0);
    GfxSetColour(GfxRgb(180, 180, 180));
    GfxPoint(2, 0);
    GfxMemoryImage source(3, 1), scaled(2, 1);
    ASSERT_TRUE(GfxGetImage(source, 0, 2, 0, 0));
    ASSERT_TRUE(GfxScaleImage(source, scaled, 3, 1, 2, 1));
    ASSERT_TRUE(GfxPutImage(scaled, 0, 1, 0, 0));
    // Each output pixel covers one and a half source pixels.
    EXPECT_EQ(GfxGetPixel(0, 0), GfxRgb(30, 30, 30));
    EXPECT_EQ(GfxGetPixel(1, 0), GfxRgb(150, 150, 150));
    EXPECT_FALSE(GfxScaleImage(source, scaled, 4, 1, 2, 1)) << "source size must match";
    EXPECT_FALSE(GfxScaleImage(source, scaled, 3, 1, 9, 9)) << "destination too small";
}

}  // namespace
