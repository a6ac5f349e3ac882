// Helpers for the graphics layer tests: a fresh context per test, a temporary
// folder, and builders that write small image, font and sprite files byte by
// byte.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gfx/asset_formats.h"
#include "gfx/gfx.h"

namespace gfx_test {

using Bytes = std::vector<std::uint8_t>;

// Writes the low 16 bits of v little-endian, low byte first, which is how these file formats store
// numbers; any higher bits are dropped.
inline void PutU16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
// Writes 32 bits little-endian as two 16-bit halves, low half first.
inline void PutU32(Bytes& b, std::uint32_t v) {
    PutU16(b, v & 0xFFFF);
    PutU16(b, v >> 16);
}
// Overwrites two bytes in place at offset at. The caller must make sure at + 1 lies inside b,
// since operator[] does not check.
inline void SetU16(Bytes& b, std::size_t at, unsigned v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
// Overwrites four bytes in place; used to patch header fields of an already built file.
inline void SetU32(Bytes& b, std::size_t at, std::uint32_t v) {
    SetU16(b, at, v & 0xFFFF);
    SetU16(b, at + 2, v >> 16);
}

// Every test gets its own context and a folder that is removed afterwards.
class GfxTest : public ::testing::Test {
protected:
    // The folder name joins the suite and test names so each test gets its own folder. '/' from
    // parameterised names is replaced so the name stays a single path component.
    GfxTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& ch : name) {
            if (ch == '/') ch = '_';
        }
        dir_ = std::filesystem::temp_directory_path() / ("quillon_gfx_" + name);
        // Leftovers from an earlier aborted run are removed, so each test starts with an empty
        // folder.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    // The folder and everything written into it are removed even when the test fails.
    ~GfxTest() override { std::filesystem::remove_all(dir_); }

    // Only joins the name onto the folder; nothing is created or checked, so it also serves for
    // files that must not exist.
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // Writes the bytes exactly, in binary mode with no newline translation, and returns the path.
    // A failed write is not reported; the later load simply fails.
    std::string Write(const std::string& name, const Bytes& bytes) const {
        const std::string path = Path(name);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // A new active buffer filled with one colour.
    int MakeBuffer(int width, int height, std::uint32_t fill) {
        const int handle = GfxAllocBuffer(width, height);
        GfxSetActiveBuffer(handle);
        GfxSetColour(fill);
        // Coordinates are inclusive, hence width - 1 and height - 1.
        GfxFillRect(0, width - 1, 0, height - 1);
        return handle;
    }

    // The active buffer's pixels, rows top down.
    static std::vector<std::uint32_t> Snapshot() {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y <= GfxMaxY(); ++y) {
            for (int x = 0; x <= GfxMaxX(); ++x) pixels.push_back(GfxGetPixel(x, y));
        }
        return pixels;
    }

private:
    GfxFreshContext context_;
    std::filesystem::path dir_;
};

// An uncompressed BMP of 8, 24 or 32 bits; pixel (x, y) of the picture (y
// from the top) is colour(x, y) as 0xRRGGBB. 8-bit files use a 4-entry palette
// and colour() must return an index 0..3 there.
template <typename ColourFn>
Bytes MakeBmp(int width, int height, int bits, bool topDown, ColourFn colour,
              const std::vector<std::uint32_t>& palette = {}) {
    // Rows are padded to a multiple of four bytes. A 5-pixel row takes (5 * 24 + 31) / 32 * 4 = 16
    // bytes at 24 bits (15 used) and 8 at 8 bits (5 used); 32 bits never needs padding.
    const std::uint32_t stride = static_cast<std::uint32_t>((width * bits + 31) / 32 * 4);
    const std::uint32_t paletteBytes = bits == 8 ? static_cast<std::uint32_t>(palette.size() * 4) : 0;
    // A 14-byte file header and a 40-byte info header come first, then the palette, then the
    // pixels. Tests patch this layout at offsets 2 file size, 10 pixel offset, 14 header size, 18
    // width, 22 height, 26 planes, 28 bits, 30 compression, 34 image size and 46 palette count.
    const std::uint32_t offset = 14 + 40 + paletteBytes;
    Bytes b{'B', 'M'};
    PutU32(b, offset + stride * static_cast<std::uint32_t>(height));
    PutU32(b, 0);
    PutU32(b, offset);
    PutU32(b, 40);
    PutU32(b, static_cast<std::uint32_t>(width));
    // A negative height marks top-down rows; the cast keeps its two's-complement bits.
    PutU32(b, static_cast<std::uint32_t>(topDown ? -height : height));
    PutU16(b, 1);
    PutU16(b, static_cast<unsigned>(bits));
    // Compression 0 means plain, uncoded pixels.
    PutU32(b, 0);
    PutU32(b, stride * static_cast<std::uint32_t>(height));
    // 2835 pixels per metre, in both directions.
    PutU32(b, 2835);
    PutU32(b, 2835);
    // The palette count is written only for 8 bits and is 0 otherwise.
    PutU32(b, bits == 8 ? static_cast<std::uint32_t>(palette.size()) : 0);
    PutU32(b, 0);
    // Each palette entry is stored as blue, green, red, then a zero byte.
    for (const std::uint32_t entry : bits == 8 ? palette : std::vector<std::uint32_t>{}) {
        b.push_back(static_cast<std::uint8_t>(entry & 0xFF));
        b.push_back(static_cast<std::uint8_t>((entry >> 8) & 0xFF));
        b.push_back(static_cast<std::uint8_t>((entry >> 16) & 0xFF));
        b.push_back(0);
    }
    for (int row = 0; row < height; ++row) {
        // A bottom-up file stores the bottom picture row first, but colour is still asked with y
        // counted from the top.
        const int y = topDown ? row : height - 1 - row;
        Bytes line;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colour(x, y);
            if (bits == 8) {
                line.push_back(static_cast<std::uint8_t>(c));
                continue;
            }
            // Channels go in blue, green, red order; 32 bits adds an 0xFF fourth byte.
            line.push_back(static_cast<std::uint8_t>(c & 0xFF));
            line.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
            line.push_back(static_cast<std::uint8_t>((c >> 16) & 0xFF));
            if (bits == 32) line.push_back(0xFF);
        }
        // Pads the row with zeros up to stride.
        line.resize(stride, 0);
        b.insert(b.end(), line.begin(), line.end());
    }
    return b;
}

// Only the first glyph's code is written; MakeFont assumes the others follow it one code at a
// time.
struct TestGlyph {
    int code;
    int width, height, bearingX, bearingY, advance;
    std::uint8_t coverage;  // every pixel of the bitmap
};

// A ".fgf" font with the given glyphs for consecutive codes from the first.
inline Bytes MakeFont(const std::vector<TestGlyph>& glyphs, int lineHeight, int ascent,
                      int defaultCode) {
    Bytes table, data;
    for (const TestGlyph& g : glyphs) {
        PutU32(table, static_cast<std::uint32_t>(data.size()));
        PutU16(table, static_cast<unsigned>(g.width));
        PutU16(table, static_cast<unsigned>(g.height));
        // Bearings and advance pass through uint16_t, so negative values keep their 16-bit
        // two's-complement form.
        PutU16(table, static_cast<std::uint16_t>(g.bearingX));
        PutU16(table, static_cast<std::uint16_t>(g.bearingY));
        PutU16(table, static_cast<std::uint16_t>(g.advance));
        PutU16(table, 0);
        data.insert(data.end(), static_cast<std::size_t>(g.width * g.height), g.coverage);
    }
    Bytes b(quillon::formats::kFgfMagic, quillon::formats::kFgfMagic + 4);
    PutU16(b, quillon::formats::kFgfVersion);
    PutU16(b, static_cast<unsigned>(glyphs.front().code));
    PutU16(b, static_cast<unsigned>(glyphs.size()));
    PutU16(b, static_cast<unsigned>(lineHeight));
    PutU16(b, static_cast<unsigned>(ascent));
    PutU16(b, static_cast<unsigned>(defaultCode));
    PutU32(b, static_cast<std::uint32_t>(data.size()));
    PutU32(b, 0);
    b.insert(b.end(), table.begin(), table.end());
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// skip counts the transparent pixels between the end of the previous run (or the row start) and
// this run.
struct SpriteRun {
    int skip, length;
    quillon::formats::Rgb colour;
};

// A ".spr" sprite; rows[y] lists the runs of row y (top down).
inline Bytes MakeSprite(int width, const std::vector<std::vector<SpriteRun>>& rows) {
    Bytes b(quillon::formats::kSprMagic, quillon::formats::kSprMagic + 4);
    PutU16(b, quillon::formats::kSprVersion);
    PutU16(b, static_cast<unsigned>(width));
    PutU16(b, static_cast<unsigned>(rows.size()));
    PutU16(b, 0);
    for (const auto& runs : rows) {
        PutU16(b, static_cast<unsigned>(runs.size()));
        for (const SpriteRun& run : runs) {
            PutU16(b, static_cast<unsigned>(run.skip));
            PutU16(b, static_cast<unsigned>(run.length));
            for (int i = 0; i < run.length; ++i) {
                b.push_back(run.colour.r);
                b.push_back(run.colour.g);
                b.push_back(run.colour.b);
            }
        }
    }
    return b;
}

// Converts a format colour to the packed value at the current depth.
inline std::uint32_t Rgb(quillon::formats::Rgb c) { return GfxRgb(c.r, c.g, c.b); }

}  // namespace gfx_test
