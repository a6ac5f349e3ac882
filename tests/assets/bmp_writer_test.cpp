// The generator's RLE8 coding: which runs it picks, and that every row comes
// back from a written file exactly, in the right order.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "image_reader.h"
#include "tools/art/canvas.h"

namespace quillon::test {
namespace {

using Indices = std::vector<std::uint8_t>;

// Packs the rows, top first and each `width` long, into one picture with a 256-entry palette whose
// red channel equals the index. Every index therefore has its own colour, so a wrong index after
// the round trip shows up as a wrong RGB value.
art::IndexedPicture Picture(int width, const std::vector<Indices>& rows) {
    art::IndexedPicture picture;
    picture.width = width;
    picture.height = static_cast<int>(rows.size());
    for (int i = 0; i < 256; ++i) {
        const auto v = static_cast<std::uint8_t>(i);
        picture.palette.push_back({v, static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 7)});
    }
    for (const Indices& row : rows) picture.indices.insert(picture.indices.end(), row.begin(), row.end());
    return picture;
}

Indices Join(std::initializer_list<Indices> parts) {
    Indices all;
    for (const Indices& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(Rle8Encoder, RepeatsOfThreeOrMoreBecomeRunsAndTheRestAbsoluteRuns) {
    struct Case {
        const char* name;
        Indices row;
        Indices coded;  // without the row's end of line and the end of bitmap
    };
    // Two equal or two different pixels stay encoded runs because an absolute run needs at least
    // three. An odd absolute run gets one zero pad byte, and runs over 255 split, so 300 becomes
    // 255 + 45. In "mixed" the trailing 4, 4, 5, 6 goes out as one absolute run, while in "pair
    // before a repeat" the pair is its own run ahead of the three 9s.
    const std::vector<Case> cases = {
        {"one pixel", {7}, {1, 7}},
        {"two equal", {7, 7}, {2, 7}},
        {"two different: too few for an absolute run", {1, 2}, {1, 1, 1, 2}},
        {"three equal", {7, 7, 7}, {3, 7}},
        {"three different: absolute, padded", {1, 2, 3}, {0, 3, 1, 2, 3, 0}},
        {"four different: absolute, unpadded", {1, 2, 3, 4}, {0, 4, 1, 2, 3, 4}},
        {"pair before a repeat", {4, 4, 9, 9, 9}, {2, 4, 3, 9}},
        {"mixed", {1, 2, 3, 9, 9, 9, 9, 4, 4, 5, 6}, {0, 3, 1, 2, 3, 0, 4, 9, 0, 4, 4, 4, 5, 6}},
        {"255 equal", Indices(255, 5), {255, 5}},
        {"256 equal", Indices(256, 5), {255, 5, 1, 5}},
        {"300 equal", Indices(300, 5), {255, 5, 45, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = Picture(static_cast<int>(c.row.size()), {c.row});
        const Indices coded = art::EncodeRle8(picture);
        // Each single-row picture must end with 0, 0 (end of line) and then 0, 1 (end of bitmap).
        EXPECT_EQ(coded, Join({c.coded, {0, 0, 0, 1}}));
        std::string error;
        // Decoding with height 1 shows that the strict reader accepts the expected bytes and gives
        // the row back.
        const auto decoded = DecodeRle8(coded, picture.width, 1, error);
        ASSERT_TRUE(decoded.has_value()) << error;
        EXPECT_EQ(*decoded, c.row);
    }
}

// Runs of 1, 2, 3, ... pixels: every short repeat next to every literal length.
Indices GrowingRuns(int width) {
    Indices row;
    // Each run has the value length * 37 cut to a byte. Because 37 is odd, neighbouring runs never
    // share a value and each run stays separate. For width 601, runs 1 to 34 fill 595 pixels and
    // the run of 35 is cut to 6.
    for (int length = 1; static_cast<int>(row.size()) < width; ++length) {
        row.insert(row.end(), static_cast<std::size_t>(length), static_cast<std::uint8_t>(length * 37));
    }
    row.resize(static_cast<std::size_t>(width));
    return row;
}

Indices Scattered(int width) {
    Indices row;
    // The fixed seed makes the row the same on every run. Where (state >> 16) % 5 is 0 the pixel
    // is forced to 0, and otherwise the top byte of the state is used.
    std::uint32_t state = 12345;
    for (int x = 0; x < width; ++x) {
        state = state * 1103515245u + 12345u;
        row.push_back(static_cast<std::uint8_t>((state >> 16) % 5 == 0 ? 0 : state >> 24));
    }
    return row;
}

TEST(Rle8Encoder, WrittenFileReadsBackRowForRow) {
    constexpr int kWidth = 601;
    Indices counting;
    for (int x = 0; x < kWidth; ++x) counting.push_back(static_cast<std::uint8_t>(x));
    // The 256 zeros need a 255 + 1 split, then come a pair, a run of three and the counting row.
    // The cut back to 601 leaves 340 counting values, which wrap past 255 once.
    Indices mixed = Join({Indices(256, 0), {1, 2}, Indices(3, 3), counting});
    mixed.resize(kWidth);
    const std::vector<Indices> rows = {Indices(kWidth, 7), counting, GrowingRuns(kWidth), Scattered(kWidth),
                                       mixed, Indices(kWidth, 255)};
    const auto picture = Picture(kWidth, rows);
    const auto path = std::filesystem::temp_directory_path() / "quillon_rle8_round_trip.bmp";
    art::WriteBmp(picture, path.string());
    std::string error;
    const auto image = ReadBmp(path.string(), error);
    // Removed before the assertions so the file is deleted even when one of them stops the test.
    std::filesystem::remove(path);
    ASSERT_TRUE(image.has_value()) << error;
    // The writer must have chosen RLE8 for this picture, otherwise the encoder would not be
    // exercised.
    ASSERT_TRUE(image->runLength);
    ASSERT_EQ(image->width, kWidth);
    ASSERT_EQ(image->height, static_cast<int>(rows.size()));
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // ReadBmp returns RGB, so the expected colour goes through the palette; with one
            // colour per index this equals comparing indices.
            const art::FileRgb c = picture.palette[picture.indices[static_cast<std::size_t>(y) * kWidth + x]];
            const std::uint8_t* p = image->At(x, y);
            ASSERT_TRUE(p[0] == c.r && p[1] == c.g && p[2] == c.b) << "pixel (" << x << ", " << y << ")";
        }
    }
}

}  // namespace
}  // namespace quillon::test
