// Fonts: the ".fgf" reader on good and damaged files, measuring, placement by
// justification, coverage blending, and the built-in font.
#include <climits>
#include <functional>

#include "gfx_test_support.h"

namespace {

using gfx_test::Bytes;
using gfx_test::GfxTest;

// '?' 1x1 (advance 6), '@' blank (advance 3), 'A' 3x4 at bearing (1, 2)
// (advance 5), 'B' 2x2 at half coverage (advance 4); line height 10.
Bytes TestFont() {
    // Line height 10 is what GfxTextHeight reports and what the justification boxes below are
    // built on. '?' is the default glyph, so any code the font lacks measures 6.
    return gfx_test::MakeFont({{'?', 1, 1, 0, 0, 6, 255},
                               {'@', 0, 0, 0, 0, 3, 0},
                               {'A', 3, 4, 1, 2, 5, 255},
                               {'B', 2, 2, 0, 0, 4, 128}},
                              10, 8, '?');
}

// Starts inverted, with left at INT_MAX, so the first changed pixel sets every edge. If left is
// still INT_MAX, no pixel changed.
struct Bounds {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool Empty() const { return left == INT_MAX; }
};

// The box around every pixel that differs from `back`.
Bounds ChangedBounds(std::uint32_t back) {
    Bounds b;
    // Scans the whole active buffer, so the result covers everything a call drew, not only where
    // it was meant to draw.
    for (int y = 0; y <= GfxMaxY(); ++y)
        for (int x = 0; x <= GfxMaxX(); ++x)
            if (GfxGetPixel(x, y) != back) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

class TextTest : public GfxTest {
protected:
    // Every test starts with the test font loaded and selected; a handle of 0 means the load
    // failed.
    void SetUp() override {
        font_ = GfxLoadFont(Write("t.fgf", TestFont()));
        ASSERT_GT(font_, 0);
        GfxSelectFont(font_);
    }
    int font_ = 0;
};

TEST_F(TextTest, WidthIsTheSumOfAdvances) {
    struct Case {
        const char* text;
        int width;
    };
    // 'Z', 0xE9 and a newline have no glyph, so each takes the default advance of 6: "AZ" measures
    // 5 + 6 = 11.
    const Case cases[] = {{"", 0}, {"A", 5}, {"AB", 9}, {"AZ", 11}, {"@@", 6}, {"\xE9", 6}, {"\n", 6}};
    for (const Case& c : cases) EXPECT_EQ(GfxTextWidth(c.text), c.width) << c.text;
    EXPECT_EQ(GfxTextHeight("AB"), 10);
}

TEST_F(TextTest, JustificationPlacesTheTextBoxAroundTheCursor) {
    struct Case {
        int horizontal, vertical;
        int boxLeft, boxTop;  // of the 5 x 10 box of "A" with the cursor at (20, 20)
    };
    // The box of "A" is 5 wide and 10 high. Centring halves with integer division: 20 - 5 / 2 = 18
    // and 20 - 10 / 2 = 15. Right or bottom justification ends the box on the cursor: 20 - 5 + 1 =
    // 16 and 20 - 10 + 1 = 11.
    const Case cases[] = {
        {-1, -1, 20, 20}, {0, 0, 18, 15}, {1, 1, 16, 11},
        {-1, 0, 20, 15},  {0, -1, 18, 20}, {7, -3, 16, 20},  // other values count by their sign
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.horizontal << ", " << c.vertical);
        MakeBuffer(40, 40, 0);
        GfxSetColour(GfxRgb(255, 255, 255));
        GfxJustify(c.horizontal, c.vertical);
        GfxMove(20, 20);
        GfxPrint("A");
        const Bounds b = ChangedBounds(0);
        EXPECT_EQ(b.left, c.boxLeft + 1);  // the glyph's bearing
        EXPECT_EQ(b.top, c.boxTop + 2);
        // The 3 x 4 glyph spans two columns and three rows past its first pixel.
        EXPECT_EQ(b.right - b.left, 2);
        EXPECT_EQ(b.bottom - b.top, 3);
        EXPECT_EQ(GfxCursorX(), 20) << "printing leaves the cursor";
    }
}

TEST_F(TextTest, CoverageBlendsTheColourOverTheBackground) {
    for (const int depth : {16, 24, 32}) {
        SCOPED_TRACE(depth);
        ASSERT_TRUE(GfxSetMode(800, 600, depth, 0));
        MakeBuffer(10, 10, GfxRgb(0, 0, 200));
        GfxSetColour(GfxRgb(255, 255, 0));
        GfxJustify(-1, -1);
        GfxMove(0, 0);
        GfxPrint("B");
        // Half coverage: (255 * 128 + 0 * 127) / 255 and (0 * 128 + 200 * 127) / 255, rounded.
        const std::uint32_t expected = GfxRgb(128, 128, 100);
        // (1, 1) lies inside the 2 x 2 glyph drawn from (0, 0); (2, 1) lies just outside it and
        // must keep the background.
        EXPECT_EQ(GfxGetPixel(1, 1), expected);
        EXPECT_EQ(GfxGetPixel(2, 1), GfxRgb(0, 0, 200));
    }
}

TEST_F(TextTest, MalformedFontFilesGiveHandleZero) {
    const Bytes good = TestFont();
    // Offsets are as this test writes the file: 16-bit header fields at 4 to 14, 32-bit fields at
    // 16 and 20, then 16-byte glyph entries from 24.
    constexpr std::size_t kFirstGlyph = 24;
    // Each case copies the good file and changes one field, so only that field can cause the
    // refusal.
    const auto with16 = [&](std::size_t at, unsigned v) { Bytes b = good; gfx_test::SetU16(b, at, v); return b; };
    const auto with32 = [&](std::size_t at, std::uint32_t v) { Bytes b = good; gfx_test::SetU32(b, at, v); return b; };
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"bad magic", [&] { Bytes b = good; b[0] = 'X'; return b; }()},
        {"version 2", with16(4, 2)},
        {"codes past 255", with16(6, 254)},
        {"no glyphs", with16(8, 0)},
        {"more glyphs than the table", with16(8, 200)},
        {"zero line height", with16(10, 0)},
        {"ascent below the line", with16(12, 11)},
        {"default code out of range", with16(14, 'Z')},
        {"data size too large", with32(16, 1000)},
        {"header reserved set", with32(20, 1)},
        {"glyph data past the block", with32(kFirstGlyph + 16 * 2, 5000)},
        {"glyph offset wraps", with32(kFirstGlyph + 16 * 2, 0xFFFFFFF0u)},
        {"negative advance", with16(kFirstGlyph + 16 * 2 + 12, 0xFFFF)},
        {"glyph reserved set", with16(kFirstGlyph + 16 + 14, 1)},
        {"truncated data", Bytes(good.begin(), good.end() - 1)},
    };
    // Every damaged file, and a path that does not exist, must give handle 0 rather than a partly
    // loaded font.
    for (const Case& c : cases) EXPECT_EQ(GfxLoadFont(Write("bad.fgf", c.bytes)), 0) << c.name;
    EXPECT_EQ(GfxLoadFont(Path("missing.fgf")), 0);
}

TEST_F(TextTest, UnloadingFallsBackToTheBuiltInFont) {
    // The same bytes loaded twice give two handles, so unloading one leaves the other usable.
    const int second = GfxLoadFont(Write("t2.fgf", TestFont()));
    ASSERT_GT(second, 0);
    EXPECT_NE(second, font_);
    // With the selected font unloaded, text is measured with the built-in font at kGfxSysCharWidth
    // per character.
    GfxUnloadFont(font_);
    EXPECT_EQ(GfxTextWidth("AB"), 2 * kGfxSysCharWidth) << "the selected font is gone";
    GfxSelectFont(second);
    EXPECT_EQ(GfxTextWidth("AB"), 9);
    // -1 unloads every font, so selecting the second handle afterwards no longer changes the
    // width.
    GfxUnloadFont(-1);
    EXPECT_EQ(GfxTextWidth("AB"), 2 * kGfxSysCharWidth);
    EXPECT_EQ(GfxTextHeight("AB"), kGfxSysLineHeight);
    GfxSelectFont(second);
    EXPECT_EQ(GfxTextWidth("AB"), 2 * kGfxSysCharWidth);
}

TEST_F(TextTest, BuiltInGlyphsStayInsideTheirCells) {
    // Three cells wide, so ink leaking into either neighbouring cell is caught; the four extra
    // rows leave room above and below the line.
    MakeBuffer(kGfxSysCharWidth * 3, kGfxSysLineHeight + 4, 0);
    GfxSetColour(GfxRgb(255, 255, 255));
    GfxSysJustify(-1, -1);
    for (int code = 32; code <= 127; ++code) {
        SCOPED_TRACE(code);
        GfxSetColour(0);
        // The buffer is cleared for each code, so the bounds show only that one glyph.
        GfxFillRect(0, GfxMaxX(), 0, GfxMaxY());
        GfxSetColour(GfxRgb(255, 255, 255));
        GfxMove(kGfxSysCharWidth, 2);
        GfxSysPrint(std::string(1, static_cast<char>(code)));
        const Bounds b = ChangedBounds(0);
        if (code == ' ') {
            EXPECT_TRUE(b.Empty());
            continue;
        }
        ASSERT_FALSE(b.Empty());
        // A glyph may use columns 1 to 5 and rows 0 to 8 of its cell, counted from the cursor at
        // (kGfxSysCharWidth, 2).
        EXPECT_GE(b.left, kGfxSysCharWidth + 1);
        EXPECT_LE(b.right, kGfxSysCharWidth + 5);
        EXPECT_GE(b.top, 2);
        EXPECT_LE(b.bottom, 2 + 8);
    }
}

TEST_F(TextTest, BuiltInFontHasItsOwnJustification) {
    // With no font loaded, GfxPrint also draws built-in glyphs, which lets the two justification
    // settings be compared on the same text.
    GfxUnloadFont(-1);
    MakeBuffer(80, 80, 0);
    GfxSetColour(GfxRgb(255, 255, 255));
    GfxJustify(-1, -1);
    GfxSysJustify(0, 0);
    GfxMove(40, 40);
    GfxSysPrint("HH");  // 16 x 10 box centred: 32..47, 35..44
    Bounds b = ChangedBounds(0);
    // The centred box is 32..47 by 35..44. Ink starts one column in, at 33, ends at 45, and fills
    // rows 35 to 41 at the top of the line.
    EXPECT_EQ(b.left, 33);
    EXPECT_EQ(b.right, 45);
    EXPECT_EQ(b.top, 35);
    EXPECT_EQ(b.bottom, 41);
    GfxSetColour(0);
    GfxFillRect(0, 79, 0, 79);
    GfxSetColour(GfxRgb(255, 255, 255));
    GfxPrint("HH");  // no font selected: built-in glyphs, GfxJustify's placement
    b = ChangedBounds(0);
    // GfxJustify(-1, -1) puts the box's top-left on the cursor at (40, 40), so ink starts at
    // column 41 and row 40; the centring set by GfxSysJustify is not used.
    EXPECT_EQ(b.left, 41);
    EXPECT_EQ(b.top, 40);
}

}  // namespace
