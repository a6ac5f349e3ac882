// Copies between buffers: lower-left addressing, overlap within one buffer,
// and the transparent copy's key colours at every depth.
#include "gfx_test_support.h"

namespace {

using gfx_test::GfxTest;
namespace f = quillon::formats;

// CopyTest adds nothing to GfxTest; it only groups these copy tests.
class CopyTest : public GfxTest {};

TEST_F(CopyTest, DestinationIsAddressedByItsLowerLeftCorner) {
    const int source = MakeBuffer(3, 2, GfxRgb(1, 2, 3));
    GfxSetColour(GfxRgb(90, 0, 0));
    GfxPoint(0, 0);  // top-left of the source
    const int dest = MakeBuffer(10, 10, 0);
    // Source rows 0..1 land on rows 6..7, and columns 0..2 land on columns 4..6. The zero checks
    // probe one pixel past the right, below and above.
    GfxCopy(0, 2, 0, 1, 4, 7, source, dest);
    EXPECT_EQ(GfxGetPixel(4, 6), GfxRgb(90, 0, 0));  // top-left lands one row above the bottom
    EXPECT_EQ(GfxGetPixel(6, 7), GfxRgb(1, 2, 3));   // bottom-right at (4 + 2, 7)
    EXPECT_EQ(GfxGetPixel(7, 7), 0u);
    EXPECT_EQ(GfxGetPixel(4, 8), 0u);
    EXPECT_EQ(GfxGetPixel(4, 5), 0u);
}

TEST_F(CopyTest, OverlappingCopyWithinOneBufferReadsTheOriginalPixels) {
    struct Case {
        int destX, destBottomY;
    };
    // Shifts right, left, down and up by less than the copied size.
    const Case cases[] = {{2, 5}, {0, 5}, {1, 7}, {1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.destX << ", " << c.destBottomY);
        const int buffer = MakeBuffer(12, 12, 0);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                GfxSetColour(GfxRgb(x * 20, y * 20, 5));
                GfxPoint(x, y);
            }
        // Source 1..6 x 1..5 to the destination with its lower-left at the case's point.
        GfxCopy(1, 6, 1, 5, c.destX, c.destBottomY, buffer, buffer);
        // Destination row destBottomY - 4 + y must hold original source row 1 + y. This holds only
        // if overlapping pixels are read before they are overwritten, whichever way the copy
        // shifts.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x)
                ASSERT_EQ(GfxGetPixel(c.destX + x, c.destBottomY - 4 + y), GfxRgb((1 + x) * 20, (1 + y) * 20, 5));
        GfxFreeBuffer(buffer);
    }
}

TEST_F(CopyTest, TransparentCopySkipsKeyColoursAtEveryDepth) {
    struct Case {
        int depth;
        f::Rgb colour;
        bool transparent;
    };
    const Case cases[] = {
        {16, f::kKeyColour, true},   {16, f::kKeyColour2, true},
        {16, {250, 2, 251}, true},   // quantises onto the key at 5-6-5
        {16, {240, 0, 255}, false},  {16, {0, 0, 0}, false},
        {24, f::kKeyColour, true},   {24, f::kKeyColour2, true},
        {24, {255, 0, 254}, false},  {24, {255, 255, 255}, false},
        {32, f::kKeyColour, true},   {32, f::kKeyColour2, true},
        {32, {254, 0, 255}, false},  {32, {12, 34, 56}, false},
    };
    // Each case sets its own mode and then flags both key indices, so depth and flags never carry
    // over.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.depth << " bits, colour " << int(c.colour.r) << ","
                                          << int(c.colour.g) << "," << int(c.colour.b));
        GfxFreshContext fresh;
        ASSERT_TRUE(GfxSetMode(800, 600, c.depth, 0));
        GfxSetTransparent(f::kKeyPaletteIndex, 1);
        GfxSetTransparent(f::kKeyPaletteIndex2, 1);
        const std::uint32_t back = GfxRgb(0, 128, 0);
        const int source = MakeBuffer(2, 1, gfx_test::Rgb(c.colour));
        const int dest = MakeBuffer(2, 1, back);
        GfxCopyTransparent(0, 1, 0, 0, 0, 0, source, dest);
        EXPECT_EQ(GfxGetPixel(1, 0), c.transparent ? back : gfx_test::Rgb(c.colour));
    }
}

TEST_F(CopyTest, TransparencyFollowsTheFlags) {
    const std::uint32_t back = GfxRgb(0, 0, 90);
    const int source = MakeBuffer(1, 1, gfx_test::Rgb(f::kKeyColour));
    const int dest = MakeBuffer(1, 1, back);
    // The destination is repainted back before every copy, so a result from an earlier copy cannot
    // leak. The lambda reports whether the key pixel was written.
    const auto copied = [&] {
        GfxSetColour(back);
        GfxPoint(0, 0);
        GfxCopyTransparent(0, 0, 0, 0, 0, 0, source, dest);
        return GfxGetPixel(0, 0) != back;
    };
    EXPECT_TRUE(copied()) << "no index is flagged in a fresh context";
    GfxSetTransparent(f::kKeyPaletteIndex, 1);
    EXPECT_FALSE(copied());
    GfxSetTransparent(f::kKeyPaletteIndex, 0);
    EXPECT_TRUE(copied());
    // After both ignored calls the key index is still unflagged, so the copy goes through.
    GfxSetTransparent(300, 1);  // out of range: ignored
    GfxSetTransparent(-1, 1);
    EXPECT_TRUE(copied());
}

TEST_F(CopyTest, KeysFollowADepthChangeAfterFlagging) {
    // The flag is set before the switch to 16 bits. The near-key colour must still be skipped, so
    // the flag has to survive the mode change and apply at the new depth.
    GfxSetTransparent(f::kKeyPaletteIndex, 1);
    ASSERT_TRUE(GfxSetMode(800, 600, 16, 0));
    const std::uint32_t back = GfxRgb(0, 0, 90);
    const int source = MakeBuffer(1, 1, GfxRgb(250, 2, 251));  // the key once reduced to 5-6-5
    const int dest = MakeBuffer(1, 1, back);
    GfxCopyTransparent(0, 0, 0, 0, 0, 0, source, dest);
    EXPECT_EQ(GfxGetPixel(0, 0), back);
}

TEST_F(CopyTest, CopiesBetweenUnknownBuffersDoNothing) {
    const int dest = MakeBuffer(4, 4, GfxRgb(3, 3, 3));
    const int gone = GfxAllocBuffer(4, 4);
    GfxFreeBuffer(gone);
    // A freed handle and handle 0 are both unknown. None of the three copies may change dest.
    GfxCopy(0, 3, 0, 3, 0, 3, gone, dest);
    GfxCopyTransparent(0, 3, 0, 3, 0, 3, 0, dest);
    GfxCopy(0, 3, 0, 3, 0, 3, dest, gone);
    EXPECT_EQ(GfxGetPixel(2, 2), GfxRgb(3, 3, 3));
    // Allocation returns 0 for a zero width and for each of these oversized requests.
    EXPECT_EQ(GfxAllocBuffer(0, 5), 0);
    EXPECT_EQ(GfxAllocBuffer(5, 100000), 0);
    EXPECT_EQ(GfxAllocBuffer(5000, 5000), 0) << "over 16 million pixels";
    // A fresh allocation must not hand back the freed handle.
    EXPECT_NE(GfxAllocBuffer(1, 1), gone) << "handles are not reused";
}

}  // namespace
