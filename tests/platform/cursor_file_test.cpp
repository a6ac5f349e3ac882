/*
 * Tests the cursor reader. ReadCursorFile loads a file by path and ParseCursor decodes bytes
 * already in memory; both return an optional CursorImage and fill an error string when they
 * refuse. A CursorImage holds the width, the height, the hot spot and a row-major ARGB pixel array
 * with the top row first. The damage test starts from a known-good 32-bit cursor and changes one
 * field per case, so each refusal traces back to a single fault.
 */
#include "platform/cursor_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace quillon::platform {
namespace {

// QUILLON_TEST_FIXTURES_DIR comes from the build as a string literal naming the fixture folder.
std::filesystem::path Fixture(const char* name) { return std::filesystem::path(QUILLON_TEST_FIXTURES_DIR) / name; }

// Reads the whole file as raw bytes; a missing file gives an empty vector, which the parser must
// then refuse.
std::vector<std::uint8_t> FixtureBytes(const char* name) {
    std::ifstream in(Fixture(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pixels are row-major, so the index is y * width + x; in a 32-wide image, (20, 5) is index 5 * 32
// + 20 = 180.
std::uint32_t At(const CursorImage& image, int x, int y) {
    return image.argb[static_cast<std::size_t>(y * image.width + x)];
}

TEST(CursorFile, ReadsAThirtyTwoBitCursorWithAlpha) {
    std::string error;
    const auto image = ReadCursorFile(Fixture("arrow32.cur"), error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 32);
    EXPECT_EQ(image->hotX, 3);
    EXPECT_EQ(image->hotY, 5);
    // Alpha sits in the top byte, so 0xFF at the front means fully opaque.
    EXPECT_EQ(At(*image, 0, 0), 0xFFFF0000u) << "top row comes first";
    EXPECT_EQ(At(*image, 20, 20), 0xFF0000FFu);
    // Only alpha is checked here: a fully transparent pixel may carry any colour.
    EXPECT_EQ(At(*image, 20, 5) >> 24, 0u);
}

TEST(CursorFile, ReadsAOneBitCursorThroughItsMask) {
    std::string error;
    const auto image = ReadCursorFile(Fixture("mono16.cur"), error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->hotX, 8);
    EXPECT_EQ(image->hotY, 8);
    // A pixel set in the mask comes out with alpha 0; the others are opaque black or white
    // according to their colour bit.
    EXPECT_EQ(At(*image, 0, 0) >> 24, 0u);
    EXPECT_EQ(At(*image, 3, 3), 0xFF000000u);
    EXPECT_EQ(At(*image, 8, 8), 0xFFFFFFFFu);
    EXPECT_EQ(At(*image, 12, 12), 0xFF000000u);
    EXPECT_EQ(At(*image, 14, 14) >> 24, 0u);
}

TEST(CursorFile, DamagedFilesGiveNoCursor) {
    using Bytes = std::vector<std::uint8_t>;
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    // Writes v little-endian over four bytes; for example, 64 becomes 40 00 00 00 at offsets
    // at..at+3.
    const auto put32 = [](Bytes& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    // Offsets: directory 0..5, entry 6..21 (hot spot 10, size 14, offset 18),
    // bitmap header from 22 (width 26, height 30, planes 34, depth 36, compression 38).
    const Case cases[] = {
        {"empty file", [](Bytes& b) { b.clear(); }},
        {"an icon, not a cursor", [](Bytes& b) { b[2] = 1; }},
        {"no entries", [](Bytes& b) { b[4] = 0; }},
        {"more entries than the file holds", [](Bytes& b) { b[4] = 200; }},
        {"image offset past the end", [&](Bytes& b) { put32(b, 18, 0xFFFFFF00u); }},
        {"image size past the end", [&](Bytes& b) { put32(b, 14, 0x7FFFFFFFu); }},
        {"cut short in the mask", [](Bytes& b) { b.resize(b.size() - 10); }},
        {"hot spot outside", [](Bytes& b) { b[10] = 40; }},
        {"width differs from the entry", [&](Bytes& b) { put32(b, 26, 64); }},
        {"negative height", [&](Bytes& b) { put32(b, 30, 0xFFFFFFC0u); }},
        {"compressed", [&](Bytes& b) { put32(b, 38, 1); }},
        {"odd depth", [](Bytes& b) { b[36] = 7; }},
        {"PNG inside", [&](Bytes& b) { put32(b, 22, 0x474E5089u); }},
        {"header size too big", [&](Bytes& b) { put32(b, 22, 100000); }},
    };
    const Bytes good = FixtureBytes("arrow32.cur");
    std::string error;
    // The untouched fixture must parse first, so each later failure can come only from its own
    // change.
    ASSERT_TRUE(ParseCursor(good, error)) << error;
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the damage from piling up across cases.
        Bytes bytes = good;
        c.damage(bytes);
        // The error is cleared so that a non-empty error proves this case wrote it.
        error.clear();
        EXPECT_FALSE(ParseCursor(bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    EXPECT_FALSE(ReadCursorFile(Fixture("no-such.cur"), error));
    // When the file cannot be read, the error names the path that was tried.
    EXPECT_NE(error.find("no-such.cur"), std::string::npos);
}

TEST(CursorFile, AnOversizedPaletteIsRefused) {
    std::vector<std::uint8_t> bytes = FixtureBytes("mono16.cur");
    bytes[22 + 32] = 3;  // three colours declared for a 1-bit image
    std::string error;
    EXPECT_FALSE(ParseCursor(bytes, error));
}

}  // namespace
}  // namespace quillon::platform
