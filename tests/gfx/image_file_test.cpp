// Image files: BMP variants, JPEG through libjpeg, ".spr" sprites and PNG
// output; damaged files of every kind leave the buffer as it was.
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <jpeglib.h>
#include <png.h>

#include "gfx_test_support.h"

namespace {

using gfx_test::Bytes;
using gfx_test::GfxTest;

// Red is x * 40, green y * 50 and blue x * 10 + y * 3. Each fits a byte for x up to 6 and y up to
// 5, so the 5 x 3 and 7 x 5 pictures compared pixel by pixel get distinct exact colours; (3, 2)
// gives 120, 100, 36.
std::uint32_t PatternColour(int x, int y) {
    return static_cast<std::uint32_t>(((x * 40) << 16) | ((y * 50) << 8) | (x * 10 + y * 3));
}

class ImageFileTest : public GfxTest {};

TEST_F(ImageFileTest, BmpVariantsLoadAtTheOrigin) {
    struct Case {
        int bits;
        bool topDown;
    };
    // Each supported depth is tried in both row orders.
    const Case cases[] = {{24, false}, {24, true}, {32, false}, {32, true}, {8, false}, {8, true}};
    const std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF80, 0x123456};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bits << " bits, top-down " << c.topDown);
        // 5 x 3 needs row padding at 8 and 24 bits.
        const auto colour = [&](int x, int y) {
            // 8-bit pictures cycle diagonally through palette indexes 0..3.
            return c.bits == 8 ? static_cast<std::uint32_t>((x + y) % 4) : PatternColour(x, y);
        };
        const std::string file = Write("v.bmp", gfx_test::MakeBmp(5, 3, c.bits, c.topDown, colour, palette));
        // The buffer is larger than the 5 x 3 picture, so pixels outside it must keep the fill.
        MakeBuffer(8, 6, GfxRgb(9, 9, 9));
        // The load places the picture's top-left at buffer (0, 0) in either row order.
        ASSERT_TRUE(GfxLoadBmp(file, 1));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool inside = x < 5 && y < 3;
                const std::uint32_t expected =
                    !inside ? GfxRgb(9, 9, 9) : c.bits == 8 ? palette[colour(x, y)] : PatternColour(x, y);
                ASSERT_EQ(GfxGetPixel(x, y), expected) << x << ", " << y;
            }
    }
}

// A 9 x 7 picture goes into a 4 x 3 buffer, so only its top-left corner lands. At 16 bits that
// pixel must equal what GfxRgb makes of the same channels.
TEST_F(ImageFileTest, BmpLargerThanTheBufferIsClippedAndQuantisedAt16Bits) {
    ASSERT_TRUE(GfxSetMode(800, 600, 16, 0));
    const std::string file = Write("big.bmp", gfx_test::MakeBmp(9, 7, 24, false, PatternColour));
    MakeBuffer(4, 3, 0);
    ASSERT_TRUE(GfxLoadBmp(file, 1));
    const std::uint32_t c = PatternColour(3, 2);
    EXPECT_EQ(GfxGetPixel(3, 2), GfxRgb(int(c >> 16), int((c >> 8) & 0xFF), int(c & 0xFF)));
    EXPECT_NE(GfxGetPixel(3, 2), c) << "120, 100, 36 has no exact 5-6-5 form";
}

TEST_F(ImageFileTest, DamagedBmpLeavesTheBufferUnchanged) {
    // Each case corrupts one field of a valid 4 x 4 file, using MakeBmp's header offsets: 28 bits,
    // 30 compression, 18 width, 22 height, 10 pixel offset, 14 header size, 46 palette count, 26
    // planes.
    const Bytes good = gfx_test::MakeBmp(4, 4, 24, false, PatternColour);
    // The 8-bit base has a two-entry palette, so its pixel data starts at 54 + 8 = 62. A
    // 200-colour palette of 800 bytes would run past that point.
    const Bytes good8 = gfx_test::MakeBmp(4, 4, 8, false, [](int, int) { return 1u; }, {0, 0xFFFFFF});
    struct Case {
        const char* name;
        std::function<Bytes()> bytes;
    };
    const std::vector<Case> cases = {
        {"empty", [] { return Bytes{}; }},
        {"bad magic", [&] { Bytes b = good; b[0] = 'X'; return b; }},
        {"truncated pixels", [&] { return Bytes(good.begin(), good.end() - 5); }},
        {"truncated header", [&] { return Bytes(good.begin(), good.begin() + 30); }},
        {"16 bits", [&] { Bytes b = good; gfx_test::SetU16(b, 28, 16); return b; }},
        {"plain pixels marked run-length coded", [&] { Bytes b = good8; gfx_test::SetU32(b, 30, 1); return b; }},
        {"zero width", [&] { Bytes b = good; gfx_test::SetU32(b, 18, 0); return b; }},
        {"huge width", [&] { Bytes b = good; gfx_test::SetU32(b, 18, 0x7FFFFFFF); return b; }},
        {"most negative height", [&] { Bytes b = good; gfx_test::SetU32(b, 22, 0x80000000u); return b; }},
        {"pixel offset past the end", [&] { Bytes b = good; gfx_test::SetU32(b, 10, 0xFFFFFFF0u); return b; }},
        {"header size past the end", [&] { Bytes b = good; gfx_test::SetU32(b, 14, 0x7FFFFFFF); return b; }},
        {"palette of 300 colours", [&] { Bytes b = good8; gfx_test::SetU32(b, 46, 300); return b; }},
        {"palette overlapping pixels", [&] { Bytes b = good8; gfx_test::SetU32(b, 46, 200); return b; }},
        {"two planes", [&] { Bytes b = good; gfx_test::SetU16(b, 26, 2); return b; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBuffer(4, 4, GfxRgb(9, 8, 7));
        const auto before = Snapshot();
        EXPECT_FALSE(GfxLoadBmp(Write("bad.bmp", c.bytes()), 1));
        EXPECT_EQ(Snapshot(), before);
    }
    // A missing path fails the same way as a damaged file.
    EXPECT_FALSE(GfxLoadBmp(Path("missing.bmp"), 1));
    // Path("") resolves to the test folder itself, which cannot be read as a file.
    EXPECT_FALSE(GfxLoadBmp(Path(""), 1)) << "a folder";
}

// Run-length coded 8-bit files: a 5 x 3 picture over a 4-entry palette whose
// entry 0 differs from the buffer's fill, so unpainted pixels show.
constexpr int kRleWidth = 5, kRleHeight = 3;
const std::vector<std::uint32_t> kRlePalette = {0x102030, 0xFF0000, 0x00FF80, 0x0000FF};

// Starts from a plain 8-bit file for its headers and palette and cuts away its pixel rows. The
// data then follows the palette at the pixel offset already recorded, and the file size,
// compression (1) and image size are patched.
Bytes MakeRle8Bmp(const Bytes& data) {
    Bytes b = gfx_test::MakeBmp(kRleWidth, kRleHeight, 8, false, [](int, int) { return 0u; }, kRlePalette);
    b.resize(14 + 40 + kRlePalette.size() * 4);
    b.insert(b.end(), data.begin(), data.end());
    gfx_test::SetU32(b, 2, static_cast<std::uint32_t>(b.size()));
    gfx_test::SetU32(b, 30, 1);  // compression: RLE8
    gfx_test::SetU32(b, 34, static_cast<std::uint32_t>(data.size()));
    return b;
}

// RLE8 data are byte pairs. A count n > 0 paints n pixels of the next index. After a 0, a second
// byte of 0 ends the line, 1 ends the bitmap, 2 moves by the next two bytes (right, up), and 3 or
// more gives that many literal indexes padded to an even count.
TEST_F(ImageFileTest, Rle8BmpPaintsItsRunsAndEscapes) {
    struct Case {
        const char* name;
        Bytes data;                          // rows bottom-up, as stored
        std::array<const char*, 3> indices;  // palette index of each pixel, top row first
    };
    // First case, bottom row first: 3 of index 1 and 2 of index 2 give "11122", then end of line.
    // Next, 5 of 3 give "33333". Then 1 of 0 and 4 of 1 give "01111", followed by end of bitmap.
    const std::vector<Case> cases = {
        {"encoded runs",
         {3, 1, 2, 2, 0, 0, 5, 3, 0, 0, 1, 0, 4, 1, 0, 0, 0, 1},
         {"01111", "33333", "11122"}},
        {"absolute runs, odd ones padded to a word",
         {0, 3, 1, 2, 3, 0, 2, 1, 0, 0, 0, 5, 3, 2, 1, 0, 3, 0, 0, 0, 0, 4, 1, 1, 2, 2, 1, 3, 0, 0, 0, 1},
         {"11223", "32103", "12311"}},
        {"end of line leaves the rest of the row at entry 0",
         {2, 1, 0, 0, 0, 0, 1, 3, 0, 0, 0, 1},
         {"30000", "00000", "11000"}},
        {"delta skips right and up, also to the row end",
         {1, 1, 0, 2, 2, 1, 2, 2, 0, 0, 0, 2, 3, 0, 1, 3, 0, 2, 1, 0, 0, 1},
         {"00030", "00022", "10000"}},
        {"early end of bitmap, bytes after it ignored",
         {5, 2, 0, 1, 0xFF, 0xFF, 7},
         {"00000", "00000", "22222"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBuffer(6, 4, GfxRgb(9, 9, 9));
        // In the delta case, 1 of 1 paints bottom x 0 and delta (2, 1) moves to x 3 of the middle
        // row, where 2 of 2 fill x 3..4. End of line goes to the top row; delta (3, 0), one pixel
        // of 3, then delta (1, 0) reaches x 5, the row end, which is allowed.
        ASSERT_TRUE(GfxLoadBmp(Write("rle.bmp", MakeRle8Bmp(c.data)), 1));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                // Pixels beyond the 5 x 3 picture keep the buffer fill.
                const bool inside = x < kRleWidth && y < kRleHeight;
                const std::uint32_t expected =
                    inside ? kRlePalette[static_cast<std::size_t>(c.indices[y][x] - '0')] : GfxRgb(9, 9, 9);
                ASSERT_EQ(GfxGetPixel(x, y), expected) << x << ", " << y;
            }
    }
}

// Each file must be rejected as a whole: a fault found late must not leave earlier rows painted,
// which the snapshot comparison checks.
TEST_F(ImageFileTest, DamagedRle8BmpLeavesTheBufferUnchanged) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const auto rle = [](const Bytes& data) { return MakeRle8Bmp(data); };
    // "Run above the last row": three end-of-line pairs move past the third and last row, so the
    // next run has no row to land on. "Delta past the right edge": after x 1, a move of 5 reaches
    // x 6 on a 5-wide row, while a move to exactly x 5 was accepted in the delta case above.
    const std::vector<Case> cases = {
        {"empty pixel data", rle({})},
        {"run longer than the row", rle({6, 1, 0, 1})},
        {"run continuing past the row end", rle({5, 1, 1, 1, 0, 1})},
        {"absolute run past the row end", rle({0, 3, 1, 1, 1, 0, 0, 3, 1, 1, 1, 0, 0, 1})},
        {"run above the last row", rle({0, 0, 0, 0, 0, 0, 1, 1, 0, 1})},
        {"end of line above the last row", rle({0, 0, 0, 0, 0, 0, 0, 0, 0, 1})},
        {"delta past the right edge", rle({1, 1, 0, 2, 5, 0, 0, 1})},
        {"delta past the top", rle({0, 2, 0, 3, 0, 1})},
        {"encoded index outside the palette", rle({1, 4, 0, 1})},
        {"absolute index outside the palette", rle({0, 3, 1, 9, 1, 0, 0, 1})},
        {"data ending inside a pair", rle({5, 1, 0})},
        {"absolute run cut short", rle({0, 5, 1, 2})},
        {"delta cut short", rle({0, 2, 1})},
        {"no end of bitmap", rle({5, 1, 0, 0})},
        {"top-down", [&] { Bytes b = rle({0, 1}); gfx_test::SetU32(b, 22, static_cast<std::uint32_t>(-kRleHeight)); return b; }()},
        {"24 bits", [&] { Bytes b = rle({0, 1}); gfx_test::SetU16(b, 28, 24); return b; }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBuffer(5, 3, GfxRgb(9, 8, 7));
        const auto before = Snapshot();
        EXPECT_FALSE(GfxLoadBmp(Write("bad.bmp", c.bytes), 1));
        EXPECT_EQ(Snapshot(), before);
    }
}

// A baseline JPEG of four coloured quadrants, written with libjpeg.
Bytes MakeJpeg(int width, int height) {
    jpeg_compress_struct encoder;
    jpeg_error_mgr errors;
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    // jpeg_mem_dest with a null buffer makes libjpeg allocate the output with malloc and report
    // its size, which is why it is released with std::free after the copy.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &out, &size);
    encoder.image_width = static_cast<JDIMENSION>(width);
    encoder.image_height = static_cast<JDIMENSION>(height);
    encoder.input_components = 3;
    encoder.in_color_space = JCS_RGB;
    jpeg_set_defaults(&encoder);
    // The high quality setting keeps the decoded colours close to the written ones.
    jpeg_set_quality(&encoder, 95, TRUE);
    jpeg_start_compress(&encoder, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    // next_scanline advances with each jpeg_write_scanlines call, one row at a time.
    while (encoder.next_scanline < encoder.image_height) {
        const int y = static_cast<int>(encoder.next_scanline);
        for (int x = 0; x < width; ++x) {
            // For 64 x 48 the right half starts at x 32 and the bottom half at y 24. Blue is 180
            // in the top-left and bottom-right quadrants and 60 elsewhere.
            const bool right = x >= width / 2, bottom = y >= height / 2;
            row[x * 3] = right ? 220 : 20;
            row[x * 3 + 1] = bottom ? 200 : 40;
            row[x * 3 + 2] = right == bottom ? 180 : 60;
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&encoder, rows, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    Bytes bytes(out, out + size);
    std::free(out);
    return bytes;
}

// JPEG is lossy, so each channel may differ by up to 12.
bool Near(std::uint32_t pixel, int r, int g, int b) {
    constexpr int kTolerance = 12;
    return std::abs(int((pixel >> 16) & 0xFF) - r) <= kTolerance &&
           std::abs(int((pixel >> 8) & 0xFF) - g) <= kTolerance &&
           std::abs(int(pixel & 0xFF) - b) <= kTolerance;
}

TEST_F(ImageFileTest, JpegLoadsWithItsColours) {
    const std::string file = Write("q.jpg", MakeJpeg(64, 48));
    GfxJpegInfo info;
    // Reading the header alone gives the picture size without decoding the pixels.
    ASSERT_TRUE(GfxReadJpegHeader(file, info));
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 48);
    EXPECT_EQ(GfxJpegWorkSize(info), 256);
    // Only the top-left 40 x 40 of the 64 x 48 picture fits. The sample points lie six or more
    // pixels from the quadrant borders at x 32 and y 24, one in each quadrant.
    MakeBuffer(40, 40, 0);  // smaller than the picture: clipped
    ASSERT_TRUE(GfxLoadJpeg(file, 0));
    EXPECT_TRUE(Near(GfxGetPixel(8, 8), 20, 40, 180));
    EXPECT_TRUE(Near(GfxGetPixel(38, 8), 220, 40, 60));
    EXPECT_TRUE(Near(GfxGetPixel(8, 38), 20, 200, 60));
    EXPECT_TRUE(Near(GfxGetPixel(38, 38), 220, 200, 180));

    MakeBuffer(40, 40, 0);
    // Loading the same picture from memory must give the same bottom-right colour.
    ASSERT_TRUE(GfxLoadJpegBytes(MakeJpeg(64, 48)));
    EXPECT_TRUE(Near(GfxGetPixel(38, 38), 220, 200, 180));
}

TEST_F(ImageFileTest, DamagedJpegLeavesTheBufferUnchanged) {
    const Bytes good = MakeJpeg(32, 32);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"start of image only", {0xFF, 0xD8}},
        {"truncated halfway", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"header only", Bytes(good.begin(), good.begin() + 200)},
        {"not a jpeg", gfx_test::MakeBmp(4, 4, 24, false, PatternColour)},
        {"claims 16000 x 16000 pixels", [&] {
             Bytes b = good;
             // The bound i + 8 < size keeps the width's last byte inside the file.
             for (std::size_t i = 0; i + 8 < b.size(); ++i) {
                 // A baseline frame header is marker 0xFF 0xC0, a two-byte length and a precision
                 // byte, then height and width as big-endian 16-bit values at offsets 5..6 and
                 // 7..8 from the marker.
                 if (b[i] == 0xFF && b[i + 1] == 0xC0) {  // start of frame: height, width
                     b[i + 5] = b[i + 7] = 16000 >> 8;
                     b[i + 6] = b[i + 8] = 16000 & 0xFF;
                     break;
                 }
             }
             return b;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBuffer(32, 32, GfxRgb(1, 2, 3));
        const auto before = Snapshot();
        // Every case must fail both from a file and from memory, and neither path may paint
        // anything.
        EXPECT_FALSE(GfxLoadJpeg(Write("bad.jpg", c.bytes), 0));
        EXPECT_FALSE(GfxLoadJpegBytes(c.bytes));
        EXPECT_EQ(Snapshot(), before);
    }
    EXPECT_FALSE(GfxLoadJpeg(Path("missing.jpg"), 0));
    GfxJpegInfo info;
    EXPECT_FALSE(GfxReadJpegHeader(Path("missing.jpg"), info));
    // After a failed header read, the work size is 0.
    EXPECT_EQ(GfxJpegWorkSize(info), 0);
    // BMP bytes saved under a .jpg name are still rejected by the header read.
    EXPECT_FALSE(GfxReadJpegHeader(Write("bmp.jpg", gfx_test::MakeBmp(4, 4, 24, false, PatternColour)), info));
    EXPECT_EQ(GfxJpegWorkSize(info), 0);
}

TEST_F(ImageFileTest, SpriteDrawsItsRunsAboveTheCursor) {
    const quillon::formats::Rgb red{255, 0, 0}, blue{0, 0, 255};
    // Row 0 skips one pixel and paints two red; row 1 is empty. Row 2 paints blue at x 0, then
    // skips three from x 1 to paint red at x 4, so skips count from the end of the previous run.
    const std::string file = Write("s.spr", gfx_test::MakeSprite(5, {{{1, 2, red}},
                                                                     {},
                                                                     {{0, 1, blue}, {3, 1, red}}}));
    MakeBuffer(10, 10, 0);
    GfxMove(2, 6);  // lower-left corner: the sprite covers rows 4..6
    ASSERT_TRUE(GfxShowPixelRunFile(file, 5));
    const std::uint32_t r = GfxRgb(255, 0, 0), b = GfxRgb(0, 0, 255);
    // Skipped pixels keep the fill 0.
    const std::vector<std::uint32_t> expected = {0, r, r, 0, 0,
                                                 0, 0, 0, 0, 0,
                                                 b, 0, 0, 0, r};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(GfxGetPixel(2 + x, 4 + y), expected[y * 5 + x]) << x << "," << y;
    // Rows 3 and 7, just outside the sprite, are untouched.
    EXPECT_EQ(GfxGetPixel(2, 3), 0u);
    EXPECT_EQ(GfxGetPixel(2, 7), 0u);
}

TEST_F(ImageFileTest, MalformedSpriteDrawsNothing) {
    const quillon::formats::Rgb red{255, 0, 0};
    const Bytes good = gfx_test::MakeSprite(4, {{{0, 4, red}}, {{1, 2, red}}});
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Patches one 16-bit header field at MakeSprite's offsets: 4 version, 6 width, 8 row count, 10
    // reserved.
    const auto with = [&](std::size_t at, unsigned value) {
        Bytes b = good;
        gfx_test::SetU16(b, at, value);
        return b;
    };
    // Skip 2 plus length 3 reaches x 5 on a width of 4, and three rows are claimed where only two
    // are stored. Cutting 2 bytes breaks the last colour triple, and a single extra byte after the
    // last row is refused as well.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"bad magic", [&] { Bytes b = good; b[1] = 'X'; return b; }()},
        {"version 2", with(4, 2)},
        {"zero width", with(6, 0)},
        {"reserved set", with(10, 1)},
        {"run past the width", gfx_test::MakeSprite(4, {{{2, 3, red}}, {}})},
        {"more rows than data", with(8, 3)},
        {"truncated run", Bytes(good.begin(), good.end() - 2)},
        {"trailing bytes", [&] { Bytes b = good; b.push_back(0); return b; }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBuffer(6, 6, GfxRgb(0, 50, 0));
        const auto before = Snapshot();
        // The cursor sits on the last row, so the two-row sprite would cover rows 4..5 if it drew.
        GfxMove(0, 5);
        EXPECT_FALSE(GfxShowPixelRunFile(Write("bad.spr", c.bytes), 4));
        EXPECT_EQ(Snapshot(), before);
    }
    EXPECT_FALSE(GfxShowPixelRunFile(Path("missing.spr"), 4));
}

TEST_F(ImageFileTest, PngHoldsTheBufferPixels) {
    const int handle = MakeBuffer(7, 5, 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            GfxSetColour(PatternColour(x, y));
            GfxPoint(x, y);
        }
    // A second buffer is made active, so the save must find its buffer by handle, not by which one
    // is active.
    const int other = MakeBuffer(2, 2, 0);
    const std::string file = Path("shot.png");
    ASSERT_TRUE(GfxSavePng(handle, file));
    // Saving leaves the active buffer as it was.
    EXPECT_EQ(GfxActiveBuffer(), other);

    // This uses libpng's simplified API: the begin call reads the header, the format asks for
    // 3-byte RGB, and PNG_IMAGE_SIZE sizes the pixel array. The row stride of 0 means the rows are
    // packed back to back.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    ASSERT_EQ(image.width, 7u);
    ASSERT_EQ(image.height, 5u);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            const png_byte* p = &rgb[(y * 7 + x) * 3];
            // The saved file must hold the buffer's pixel values exactly.
            EXPECT_EQ(std::uint32_t(p[0] << 16 | p[1] << 8 | p[2]), PatternColour(x, y));
        }

    // A folder that does not exist makes the save fail.
    EXPECT_FALSE(GfxSavePng(handle, Path("no/such/folder/shot.png")));
    EXPECT_FALSE(GfxSavePng(999, Path("none.png")));
    // An unknown handle fails before any file is created.
    EXPECT_FALSE(std::filesystem::exists(Path("none.png")));
}

}  // namespace
