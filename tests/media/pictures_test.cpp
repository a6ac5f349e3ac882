// Fonts, sprites, cursors and icons of the generated data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "media_readers.h"

namespace quillon::media_test {
namespace {

struct FontCase {
    const char* file;
    int maxLineHeight;  // the layouts that use the font need it this compact
};
// Lets gtest print the file name for a FontCase instead of raw bytes.
void PrintTo(const FontCase& c, std::ostream* os) { *os << c.file; }


class FontTest : public testing::TestWithParam<FontCase> {};

// Font is declared before assignment so a parse exception fails the test through ASSERT_NO_THROW.
TEST_P(FontTest, ParsesWithPrintableAsciiGlyphsAndSaneMetrics) {
    Font font;
    ASSERT_NO_THROW(font = ParseFont(ReadBytes(DataDir() / GetParam().file)));
    const auto& h = font.header;
    // firstCode at most 32 and last code at least 126 guarantee that every Glyph call below, from
    // space to tilde, is in range.
    ASSERT_LE(h.firstCode, 32);
    ASSERT_GE(h.firstCode + h.glyphCount - 1, 126);
    EXPECT_LE(h.lineHeight, GetParam().maxLineHeight);
    EXPECT_GE(h.lineHeight, 9);
    EXPECT_LT(h.ascent, h.lineHeight);
    EXPECT_GT(font.Glyph(' ').advance, 0);
    for (int code = 33; code <= 126; ++code) {
        SCOPED_TRACE(code);
        const auto& g = font.Glyph(code);
        EXPECT_GT(g.width, 0);
        EXPECT_GT(g.height, 0);
        EXPECT_GT(g.advance, 0);
        EXPECT_LE(g.advance, h.lineHeight);
        // The ink of plain ASCII stays inside the line, so rows never overlap.
        EXPECT_GE(g.bearingY, 0);
        EXPECT_LE(g.bearingY + g.height, h.lineHeight);
    }
    // With bearingY measured down from the top of the line, the bottom of 'x' lands exactly at the
    // ascent.
    EXPECT_EQ(font.Glyph('x').bearingY + font.Glyph('x').height, h.ascent) << "x sits on the baseline";
    // Identical coverage for two different letters would mean the bitmaps were not filled in.
    EXPECT_NE(font.GlyphCoverage('A'), font.GlyphCoverage('B'));
}

TEST_P(FontTest, LatinOneLettersExistAndControlCodesFallBackToTheDefault) {
    const Font font = ParseFont(ReadBytes(DataDir() / GetParam().file));
    // The font must reach code 255, so every Latin-1 code has a glyph record.
    ASSERT_EQ(font.header.firstCode + font.header.glyphCount - 1, 255);
    EXPECT_GT(font.Glyph(0xE9).width, 0) << "e acute";
    EXPECT_GT(font.Glyph(0xC4).width, 0) << "A diaeresis";
    const auto& fallback = font.Glyph(font.header.defaultCode);
    // Code 0x85 is a control code; sharing the default glyph's bitmap offset and advance shows it
    // falls back instead of drawing its own glyph.
    EXPECT_EQ(font.Glyph(0x85).dataOffset, fallback.dataOffset);
    EXPECT_EQ(font.Glyph(0x85).advance, fallback.advance);
}

INSTANTIATE_TEST_SUITE_P(DataFolder, FontTest,
                         testing::Values(FontCase{"windb_10.fgf", 12}, FontCase{"systm12.fgf", 15},
                                         FontCase{"systm12b.fgf", 15}, FontCase{"beng8pt.FGF", 14}),
                         [](const auto& info) {
                             // Test names use the file name up to the first dot, e.g. "windb_10".
                             const std::string file = info.param.file;
                             return file.substr(0, file.find('.'));
                         });

TEST(FontFiles, BoldFontCarriesMoreInkThanTheRegularOne) {
    const Font regular = ParseFont(ReadBytes(DataDir() / "systm12.fgf"));
    const Font bold = ParseFont(ReadBytes(DataDir() / "systm12b.fgf"));
    auto ink = [](const Font& f) {
        const Bytes c = f.GlyphCoverage('W');
        return std::accumulate(c.begin(), c.end(), 0L);
    };
    // The bold 'W' must have over 10% more summed coverage; integer maths, e.g. regular 1000 needs
    // bold above 1100.
    EXPECT_GT(ink(bold), ink(regular) * 11 / 10);
}

// Counts the opaque pixels in one sprite row.
int OpaqueCount(const std::vector<bool>& row) { return static_cast<int>(std::count(row.begin(), row.end(), true)); }

TEST(SpinnerSprites, AreNineByFourArrowsPointingTheRightWay) {
    struct Case {
        const char* file;
        bool up;
    };
    for (const Case c : {Case{"icon06w.spr", true}, Case{"icon07w.spr", true}, Case{"icon08w.spr", false},
                         Case{"icon09w.spr", false}}) {
        SCOPED_TRACE(c.file);
        Sprite sprite;
        ASSERT_NO_THROW(sprite = ParseSprite(ReadBytes(DataDir() / c.file)));
        EXPECT_EQ(sprite.width, 9);
        EXPECT_EQ(sprite.height, 4);
        const int top = OpaqueCount(sprite.opaque.front()), bottom = OpaqueCount(sprite.opaque.back());
        EXPECT_GT(top, 0);
        EXPECT_GT(bottom, 0);
        // A narrower top row than bottom row means the arrow's point is at the top, so it points
        // up.
        EXPECT_EQ(c.up, top < bottom);
    }
    // icon06w and icon07w both point up; the check shows one of them is drawn differently, as the
    // disabled arrow.
    EXPECT_NE(ReadBytes(DataDir() / "icon06w.spr"), ReadBytes(DataDir() / "icon07w.spr"))
        << "the disabled arrow must look different";
}

TEST(Cursors, AreThirtyTwoPixelColourCursorsWithTheirHotSpots) {
    struct Case {
        const char* file;
        int hotX, hotY;
    };
    for (const Case c : {Case{"playcard.cur", 10, 2}, Case{"nocard.cur", 16, 16}}) {
        SCOPED_TRACE(c.file);
        Cursor cursor;
        ASSERT_NO_THROW(cursor = ParseCursor(ReadBytes(DataDir() / c.file)));
        EXPECT_EQ(cursor.width, 32);
        EXPECT_EQ(cursor.height, 32);
        EXPECT_EQ(cursor.hotX, c.hotX);
        EXPECT_EQ(cursor.hotY, c.hotY);
        int opaque = 0;
        for (std::size_t i = 0; i < cursor.pixels.size(); ++i) {
            // A pixel keeps the screen exactly where its alpha is 0, so the AND mask and the alpha
            // channel tell the same story.
            EXPECT_EQ(cursor.keepsScreen[i], cursor.pixels[i].a == 0) << "mask and alpha disagree at " << i;
            opaque += cursor.pixels[i].a == 255;
        }
        // Bounds on fully opaque pixels: more than 150, and fewer than 924 of the 1024.
        EXPECT_GT(opaque, 150);
        EXPECT_LT(opaque, 32 * 32 - 100) << "a cursor needs a transparent surround";
    }
}

TEST(WindowIcons, AreSquareBitmapsWithTransparentCornersAndOpaqueMiddle) {
    for (const auto& [file, size] : {std::pair{"icon_large.bmp", 32}, std::pair{"icon_small.bmp", 16}}) {
        SCOPED_TRACE(file);
        Bitmap icon;
        ASSERT_NO_THROW(icon = ParseBmpWithAlpha(ReadBytes(DataDir() / file)));
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
        // pixels.front() is the top-left pixel after the bottom-up rows are flipped.
        EXPECT_EQ(icon.pixels.front().a, 0);
        // The centre pixel; for size 32 that is index 16 * 32 + 16 = 528.
        EXPECT_EQ(icon.pixels[static_cast<std::size_t>(size / 2 * size + size / 2)].a, 255);
    }
}

}  // namespace
}  // namespace quillon::media_test
