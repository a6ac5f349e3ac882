// Every drawing, copy and image operation, placed at and past each edge of a
// buffer and of a clip rectangle, changes exactly the pixels of its shape that
// lie inside both. Sanitizer builds also catch any stray read or write.
#include <climits>
#include <functional>
#include <set>
#include <utility>

#include "gfx_test_support.h"

namespace {

using gfx_test::GfxTest;
using Point = std::pair<int, int>;

// The destination buffer is 20 x 12; the positions and clip boxes below are placed relative to
// these edges.
constexpr int kWidth = 20, kHeight = 12;
// The shape every operation draws: 4 x 3 pixels with its top-left at (x, y).
constexpr int kShapeW = 4, kShapeH = 3;

// The full 4 x 3 block with top-left (x, y), which most operations are expected to paint. Points
// may be negative or past the buffer; the test only looks at pixels inside it.
std::set<Point> Rect(int x, int y) {
    std::set<Point> points;
    for (int dy = 0; dy < kShapeH; ++dy)
        for (int dx = 0; dx < kShapeW; ++dx) points.insert({x + dx, y + dy});
    return points;
}

// One operation under test, paired with the pixels it should turn to the foreground colour.
struct ClipCase {
    const char* name;
    bool honoursClipRect;  // pixel saves and restores ignore the clip rectangle
    // Draws the shape at (x, y) into `dest`, given a source buffer and files
    // prepared by the fixture.
    std::function<void(int x, int y)> draw;
    // The expected pixels in buffer coordinates, before they are cut to the buffer and the clip.
    std::function<std::set<Point>(int x, int y)> shape;
};

class ClippingTest : public GfxTest {
public:
    // The source buffer and the sprite are solid 4 x 3 blocks of fore_, and the font's glyph is
    // expected to fill the same block. This lets every case share Rect as its shape. The
    // destination starts as back_ and is left active.
    void SetUp() override {
        fore_ = GfxRgb(200, 100, 50);
        back_ = GfxRgb(10, 20, 30);
        source_ = MakeBuffer(kShapeW, kShapeH, fore_);
        dest_ = MakeBuffer(kWidth, kHeight, back_);
        spritePath_ = Write("shape.spr", gfx_test::MakeSprite(kShapeW, {{{0, 4, {200, 100, 50}}},
                                                                        {{0, 4, {200, 100, 50}}},
                                                                        {{0, 4, {200, 100, 50}}}}));
        font_ = GfxLoadFont(Write("shape.fgf", gfx_test::MakeFont({{'A', 4, 3, 0, 0, 4, 255}}, 3, 3, 'A')));
        ASSERT_NE(font_, 0);
        GfxSetActiveBuffer(source_);
        // Captures the whole source, so PutDib and PutImage paint the same solid block.
        ASSERT_TRUE(GfxGetImage(shapeImage_, 0, kShapeW - 1, 0, kShapeH - 1));
        GfxSetActiveBuffer(dest_);
        // With the key index flagged, CopyTransparent runs with transparency on. Its case still
        // expects the full block, so fore_ must not be a key colour.
        GfxSetTransparent(quillon::formats::kKeyPaletteIndex, 1);
    }

    std::vector<ClipCase> Cases() {
        // Both endpoints are painted, as the line shapes below expect.
        const auto line = [this](int x1, int y1, int x2, int y2) {
            GfxSetColour(fore_);
            GfxMove(x1, y1);
            GfxLineTo(x2, y2);
        };
        return {
            {"FillRect", true,
             [this](int x, int y) {
                 GfxSetColour(fore_);
                 // Arguments run x1, x2, y1, y2 and are inclusive, so this covers exactly kShapeW
                 // x kShapeH pixels.
                 GfxFillRect(x, x + kShapeW - 1, y, y + kShapeH - 1);
             },
             Rect},
            {"DrawRect", true,
             [this](int x, int y) {
                 GfxSetColour(fore_);
                 GfxDrawRect(x, x + kShapeW - 1, y, y + kShapeH - 1);
             },
             [](int x, int y) {
                 // The outline is the block without its two interior pixels, because a 4 x 3
                 // rectangle has only (x+1, y+1) and (x+2, y+1) inside its border.
                 std::set<Point> points = Rect(x, y);
                 points.erase({x + 1, y + 1});
                 points.erase({x + 2, y + 1});
                 return points;
             }},
            {"Point", true,
             [this](int x, int y) {
                 GfxSetColour(fore_);
                 GfxPoint(x, y);
             },
             [](int x, int y) { return std::set<Point>{{x, y}}; }},
            {"HorizontalLine", true, [line](int x, int y) { line(x, y, x + 3, y); },
             [](int x, int y) { return std::set<Point>{{x, y}, {x + 1, y}, {x + 2, y}, {x + 3, y}}; }},
            {"VerticalLine", true, [line](int x, int y) { line(x, y + 2, x, y); },
             [](int x, int y) { return std::set<Point>{{x, y}, {x, y + 1}, {x, y + 2}}; }},
            {"DiagonalLine", true, [line](int x, int y) { line(x, y, x + 2, y + 2); },
             [](int x, int y) { return std::set<Point>{{x, y}, {x + 1, y + 1}, {x + 2, y + 2}}; }},
            {"Copy", true,
             [this](int x, int y) { GfxCopy(0, 3, 0, 2, x, y + 2, source_, dest_); }, Rect},
            {"CopyTransparent", true,
             [this](int x, int y) { GfxCopyTransparent(0, 3, 0, 2, x, y + 2, source_, dest_); },
             Rect},
            {"PutDib", true,
             [this](int x, int y) {
                 // Images and sprites are anchored at their lower-left corner, so y + 2 puts the
                 // top row at y. Copy passes y + 2 as its destination for the same reason.
                 GfxMove(x, y + 2);
                 EXPECT_TRUE(GfxPutDib(shapeImage_, kShapeW, kShapeH));
             },
             Rect},
            {"PixelRunFile", true,
             [this](int x, int y) {
                 GfxMove(x, y + 2);
                 EXPECT_TRUE(GfxShowPixelRunFile(spritePath_, kShapeW));
             },
             Rect},
            {"Print", true,
             [this](int x, int y) {
                 // With this justification the glyph's top-left sits at the cursor, as the Rect(x,
                 // y) shape requires.
                 GfxSelectFont(font_);
                 GfxJustify(-1, -1);
                 GfxSetColour(fore_);
                 GfxMove(x, y);
                 GfxPrint("A");
             },
             Rect},
            {"PutImage", false,
             [this](int x, int y) {
                 // PutImage takes its rectangle directly, and its flag is false: the expected
                 // shape is cut only by the buffer, never by the clip box.
                 EXPECT_TRUE(GfxPutImage(shapeImage_, x, x + 3, y, y + 2));
             },
             Rect},
        };
    }

    int source_ = 0, dest_ = 0, font_ = 0;
    std::uint32_t fore_ = 0, back_ = 0;
    std::string spritePath_;
    GfxMemoryImage shapeImage_{kShapeW, kShapeH};
};

// Inclusive bounds, in the same x1, x2, y1, y2 order as GfxSetClip and GfxFillRect.
struct ClipBox {
    int x1, x2, y1, y2;
};

TEST_F(ClippingTest, EveryOperationChangesOnlyItsShapeInsideBufferAndClip) {
    // Positions are fully off, one column in, flush with an edge, and inside. For example, -3
    // covers -3..0, so only column 0 shows; kWidth - 4 = 16 fits exactly in 16..19; kWidth - 3
    // loses one column.
    const int xs[] = {-5, -3, -1, 0, 1, 8, kWidth - 4, kWidth - 3, kWidth - 1, kWidth, kWidth + 2};
    const int ys[] = {-4, -2, -1, 0, 1, 5, kHeight - 3, kHeight - 2, kHeight - 1, kHeight};
    // The whole buffer, and an inset box 3..16 x 2..9, so clip edges and buffer edges are tested
    // separately.
    const ClipBox clips[] = {{0, kWidth - 1, 0, kHeight - 1}, {3, kWidth - 4, 2, kHeight - 3}};
    for (const ClipCase& op : Cases()) {
        for (const ClipBox& clip : clips) {
            for (const int x : xs) {
                for (const int y : ys) {
                    SCOPED_TRACE(::testing::Message() << op.name << " at (" << x << ", " << y
                                                      << ") clip x " << clip.x1 << ".." << clip.x2);
                    // The clip is widened before clearing. Otherwise the previous case's inset
                    // clip would leave stale pixels outside it.
                    GfxSetActiveBuffer(dest_);
                    GfxSetClip(0, kWidth - 1, 0, kHeight - 1);
                    GfxSetColour(back_);
                    GfxFillRect(0, kWidth - 1, 0, kHeight - 1);
                    GfxSetClip(clip.x1, clip.x2, clip.y1, clip.y2);
                    op.draw(x, y);
                    const std::set<Point> shape = op.shape(x, y);
                    int wrong = 0;
                    for (int py = 0; py < kHeight; ++py) {
                        for (int px = 0; px < kWidth; ++px) {
                            // For operations that ignore the clip, every buffer pixel counts as
                            // inside. Their shape is then limited only by the loop's buffer
                            // bounds.
                            const bool inClip = !op.honoursClipRect ||
                                                (px >= clip.x1 && px <= clip.x2 &&
                                                 py >= clip.y1 && py <= clip.y2);
                            const bool expectFore = inClip && shape.count({px, py}) != 0;
                            // Mismatches are counted rather than asserted pixel by pixel, so one
                            // bad placement reports once.
                            wrong += GfxGetPixel(px, py) != (expectFore ? fore_ : back_);
                        }
                    }
                    // The first bad placement ends the test, and SCOPED_TRACE names the operation,
                    // position and clip.
                    ASSERT_EQ(wrong, 0);
                }
            }
        }
    }
}

// Arguments at the ends of the int range, and reversed rectangles.
struct ExtremeCase {
    const char* name;
    // The fixture is passed in so that cases can reach its buffers, sprite path, font and image.
    std::function<void(ClippingTest&)> draw;
    // A per-pixel prediction of where fore_ should appear after the draw.
    std::function<bool(int x, int y)> expectFore;
};

// Each case starts from a full-buffer clip, a back_-filled buffer and fore_ as the colour.
// Reversed ranges (x1 > x2), including a reversed clip, are expected to paint nothing.
TEST_F(ClippingTest, ExtremeAndReversedArgumentsStayInsideTheBuffer) {
    const auto none = [](int, int) { return false; };
    const auto all = [](int, int) { return true; };
    const std::vector<ExtremeCase> cases = {
        {"fill of the whole int range", [](ClippingTest&) { GfxFillRect(INT_MIN, INT_MAX, INT_MIN, INT_MAX); }, all},
        {"reversed fill", [](ClippingTest&) { GfxFillRect(5, 2, 0, 5); }, none},
        {"reversed clip", [](ClippingTest&) {
             GfxSetClip(9, 3, 0, kHeight - 1);
             GfxFillRect(0, kWidth - 1, 0, kHeight - 1);
         }, none},
        {"outline of the whole int range", [](ClippingTest&) { GfxDrawRect(INT_MIN, INT_MAX, INT_MIN, INT_MAX); }, none},
        {"line across the int range", [](ClippingTest&) {
             GfxMove(INT_MIN, 3);
             GfxLineTo(INT_MAX, 3);
         }, [](int, int y) { return y == 3; }},
        {"diagonal across the int range", [](ClippingTest&) {
             GfxMove(INT_MIN, INT_MIN);
             GfxLineTo(INT_MAX, INT_MAX);
         }, [](int x, int y) { return x == y; }},
        {"steep line from far above", [](ClippingTest&) {
             GfxMove(7, -2000000000);
             GfxLineTo(7, 2000000000);
         }, [](int x, int) { return x == 7; }},
        {"point at the far corner", [](ClippingTest&) { GfxPoint(INT_MAX, INT_MIN); }, none},
        {"copy to the far corner", [](ClippingTest& t) { GfxCopy(0, 3, 0, 2, INT_MAX, INT_MAX, t.source_, t.dest_); }, none},
        {"copy from the far corner", [](ClippingTest& t) { GfxCopy(INT_MIN, INT_MIN + 3, 0, 2, 0, 2, t.source_, t.dest_); }, none},
        {"copy of the whole int range", [](ClippingTest& t) {
             // Source (sx, sy) lands at (INT_MIN + sx - INT_MIN, INT_MAX - (INT_MAX - sy)) = (sx,
             // sy). The 4 x 3 source therefore reappears at the buffer's top-left, and nothing
             // else is painted.
             GfxCopy(INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MAX, t.source_, t.dest_);
         }, [](int x, int y) { return x < kShapeW && y < kShapeH; }},
        {"transparent copy reversed", [](ClippingTest& t) { GfxCopyTransparent(3, 0, 0, 2, 0, 2, t.source_, t.dest_); }, none},
        {"sprite at the far corner", [](ClippingTest& t) {
             GfxMove(INT_MAX, INT_MIN);
             GfxShowPixelRunFile(t.spritePath_, kShapeW);
         }, none},
        {"text right-aligned at the far left", [](ClippingTest& t) {
             GfxSelectFont(t.font_);
             GfxJustify(1, 1);
             GfxMove(INT_MIN, INT_MIN);
             GfxPrint("AAAA");
         }, none},
        {"built-in text at the far corner", [](ClippingTest&) {
             GfxSysJustify(0, 1);
             GfxMove(INT_MAX, INT_MAX);
             GfxSysPrint("WWWW");
         }, none},
        {"dib below the far corner", [](ClippingTest& t) {
             GfxMove(INT_MIN, INT_MAX);
             GfxPutDib(t.shapeImage_, kShapeW, kShapeH);
         }, none},
        {"cursor moved past the int range saturates", [](ClippingTest&) {
             // The cursor stops at INT_MAX instead of wrapping. The line then runs from INT_MAX to
             // INT_MAX + INT_MIN = -1, which covers all of row 0.
             GfxMove(INT_MAX - 1, 0);
             GfxMoveBy(INT_MAX, 0);
             GfxLineBy(INT_MIN, 0);
         }, [](int, int y) { return y == 0; }},
    };
    for (const ExtremeCase& c : cases) {
        SCOPED_TRACE(c.name);
        GfxSetActiveBuffer(dest_);
        GfxSetClip(0, kWidth - 1, 0, kHeight - 1);
        GfxSetColour(back_);
        GfxFillRect(0, kWidth - 1, 0, kHeight - 1);
        GfxSetColour(fore_);
        c.draw(*this);
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                wrong += GfxGetPixel(x, y) != (c.expectFore(x, y) ? fore_ : back_);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(ClippingTest, CopyTakesOnlyTheSourcePixelsThatExist) {
    // Source pixel (x, y) has colour x * 16 + y so that any shift shows.
    const int source = MakeBuffer(6, 5, 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            GfxSetColour(GfxRgb(x * 16, y * 16, 7));
            GfxPoint(x, y);
        }
    struct Case {
        int x1, x2, y1, y2;
    };
    // The cases are a range starting before the source's top-left, one running past its
    // bottom-right, one far larger than the source, and the single bottom-right pixel.
    const Case cases[] = {{-3, 2, -2, 1}, {4, 9, 3, 8}, {-10, 20, -10, 20}, {5, 5, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x1 << ".." << c.x2 << ", " << c.y1 << ".." << c.y2);
        GfxSetActiveBuffer(dest_);
        GfxSetColour(back_);
        GfxFillRect(0, kWidth - 1, 0, kHeight - 1);
        // Destination lower-left (5, 10): source (x, y) lands at (5 + x - x1, 10 - (y2 - y)).
        GfxCopy(c.x1, c.x2, c.y1, c.y2, 5, 10, source, dest_);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // This inverts the copy mapping for each destination pixel. In the first case,
                // destination (5, 10) comes from source (-3, 1), which lies outside the source, so
                // it must stay back_; destination (8, 10) comes from (0, 1).
                const int sx = x - 5 + c.x1, sy = c.y2 - (10 - y);
                const bool fromSource = sx >= std::max(c.x1, 0) && sx <= std::min(c.x2, 5) &&
                                        sy >= std::max(c.y1, 0) && sy <= std::min(c.y2, 4);
                const std::uint32_t expected = fromSource ? GfxRgb(sx * 16, sy * 16, 7) : back_;
                ASSERT_EQ(GfxGetPixel(x, y), expected) << "at " << x << ", " << y;
            }
        }
    }
}

// The rectangles are partly past the top-left, partly past the bottom-right, the whole int range,
// wholly right of the buffer, and reversed.
TEST_F(ClippingTest, SavedRegionsPastTheEdgesRestoreExactly) {
    const ClipBox rects[] = {{-5, 3, -5, 3}, {kWidth - 3, kWidth + 5, kHeight - 2, kHeight + 9},
                             {INT_MIN, INT_MAX, INT_MIN, INT_MAX}, {30, 40, 0, 5}, {4, 2, 0, 5}};
    for (const ClipBox& r : rects) {
        SCOPED_TRACE(::testing::Message() << r.x1 << ".." << r.x2 << ", " << r.y1 << ".." << r.y2);
        // A gradient makes any pixel restored to the wrong place, or left unrestored, differ from
        // the snapshot.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                GfxSetColour(GfxRgb(x * 10, y * 20, 99));
                GfxPoint(x, y);
            }
        const auto before = Snapshot();
        GfxRegion region;
        GfxSaveRegion(r.x1, r.x2, r.y1, r.y2, region);
        GfxSetColour(back_);
        GfxFillRect(r.x1, r.x2, r.y1, r.y2);
        GfxRestoreRegion(region);
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(ClippingTest, MemoryImageKeepsBlackForPixelsOutsideTheBuffer) {
    GfxMemoryImage image(6, 4);
    // Reads 17..22 x -1..2 into a 6 x 4 image. Image column 3 and beyond, and image row 0, come
    // from outside the buffer and must hold black.
    ASSERT_TRUE(GfxGetImage(image, kWidth - 3, kWidth + 2, -1, 2));
    GfxSetColour(GfxRgb(255, 255, 255));
    GfxFillRect(0, kWidth - 1, 0, kHeight - 1);
    ASSERT_TRUE(GfxPutImage(image, 0, 5, 0, 3));
    EXPECT_EQ(GfxGetPixel(0, 0), 0u);       // was above the buffer
    EXPECT_EQ(GfxGetPixel(2, 1), back_);    // was inside
    EXPECT_EQ(GfxGetPixel(3, 1), 0u);       // was right of it
    EXPECT_EQ(GfxGetPixel(6, 1), GfxRgb(255, 255, 255));
}

}  // namespace
