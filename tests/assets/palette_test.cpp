// The reduction of artwork to 256 colours: the key colour stays exact and
// apart, pictures with few colours lose nothing, rich ones stay close.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

#include "tools/art/palette.h"

namespace quillon::art {
namespace {

// Fully transparent black; after ReduceToPalette every see-through pixel must equal exactly this
// value.
constexpr std::uint32_t kTransparent = 0;

// Packs ARGB with alpha 0xFF, so Opaque(20, 110, 40) is 0xFF146E28.
std::uint32_t Opaque(int r, int g, int b) { return 0xFF000000u | (r << 16) | (g << 8) | b; }

// True for red and blue of at least 248 with green at most 3, the band around the key that entries
// other than 0 must stay out of.
bool NearKey(FileRgb c) { return (c.r >> 3) == 31 && (c.g >> 2) == 0 && (c.b >> 3) == 31; }

Canvas Painted(int w, int h, const std::function<std::uint32_t(int, int)>& pixel) {
    Canvas canvas(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) canvas.SetPixel(x, y, pixel(x, y));
    }
    return canvas;
}

// Uses .at() so an out-of-range index fails loudly instead of reading past the palette.
FileRgb At(const IndexedPicture& p, int x, int y) {
    return p.palette.at(p.indices.at(static_cast<std::size_t>(y) * p.width + x));
}

// Largest single-channel difference: off by 5 in red and 2 in blue scores 5.
int ChannelError(FileRgb a, FileRgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// A 160 x 160 picture with about 8,000 colours, like the artwork: smooth
// gradients, a band sweeping through magenta, a large flat area and
// see-through pixels (fully and partly transparent) scattered over it.
std::uint32_t RichPixel(int x, int y) {
    // About one pixel in 11, on a diagonal pattern, is see-through. Even columns are fully
    // transparent; odd columns are magenta at alpha 0x60, under half covered.
    if ((x * 7 + y * 3) % 11 == 0) return (x % 2 == 0) ? kTransparent : 0x60FF00FFu;
    if (y < 40) return Opaque(x * 255 / 159, y * 6, 255 - x * 255 / 159);
    // Red and blue run from 230 to 255 with green under 20, so some colours fall in the near-key
    // band and must be moved.
    if (y < 60) return Opaque(230 + x % 26, (x + y) % 20, 230 + (x * 3 + y) % 26);
    if (x < 80) return Opaque(20, 110, 40);
    return Opaque(90 + y / 2, 60 + x / 3, 200 - y / 4);
}

void ExpectKeyExactAndApart(const Canvas& canvas, const IndexedPicture& picture) {
    ASSERT_LE(picture.palette.size(), 256u);
    EXPECT_TRUE(IsKeyColour(picture.palette.at(0)));
    for (std::size_t i = 1; i < picture.palette.size(); ++i) {
        EXPECT_FALSE(NearKey(picture.palette[i])) << "entry " << i << " would show as see-through";
    }
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            // Alpha below 128 counts as see-through and must map to index 0, and every other pixel
            // must avoid index 0.
            const bool seeThrough = (canvas.Pixel(x, y) >> 24) < 128;
            ASSERT_EQ(picture.indices[static_cast<std::size_t>(y) * picture.width + x] == 0, seeThrough)
                << "pixel (" << x << ", " << y << ")";
        }
    }
}

TEST(Palettise, FewColoursStayExactAndTheKeyIsEntryZero) {
    const Canvas canvas = Painted(40, 30, [](int x, int y) {
        if (x < 5) return kTransparent;
        if (x < 10) return 0x70123456u;                  // under half covered: see-through
        // 30 columns times 8 rows give 240 colours. With white, the near-key colour and the key
        // the total is 243, within 256, so nothing needs merging.
        if (y < 8) return Opaque(x * 6, 255 - x * 6, y);  // 240 distinct colours
        if (y < 20) return Opaque(250, 2, 250);         // near the key: moved clear of it
        return Opaque(255, 255, 255);
    });
    const IndexedPicture picture = Palettise(canvas);
    ExpectKeyExactAndApart(canvas, picture);
    // Starting at column 10 skips the see-through columns. The expected value is FileColour of the
    // canvas pixel, so its handling of near-key colours is what the palette must match.
    for (int y = 0; y < 30; ++y) {
        for (int x = 10; x < 40; ++x) {
            const FileRgb expected = FileColour(canvas.Pixel(x, y));
            ASSERT_EQ(At(picture, x, y), expected) << "pixel (" << x << ", " << y << ")";
        }
    }
    // The near-key colour 250, 2, 250 must come out with green raised to 24, clear of the band
    // NearKey checks.
    EXPECT_EQ(At(picture, 20, 15), (FileRgb{250, 24, 250}));
}

TEST(Palettise, RichPicturesStayCloseKeepTheirMainColourAndAreRepeatable) {
    const Canvas canvas = Painted(160, 160, RichPixel);
    const IndexedPicture picture = Palettise(canvas);
    ExpectKeyExactAndApart(canvas, picture);

    // Only visible pixels count, since index 0 pixels have no colour to compare.
    long totalError = 0;
    int visible = 0, worst = 0;
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 160; ++x) {
            if (picture.indices[static_cast<std::size_t>(y) * 160 + x] == 0) continue;
            const int error = ChannelError(At(picture, x, y), FileColour(canvas.Pixel(x, y)));
            worst = std::max(worst, error);
            totalError += error;
            ++visible;
        }
    }
    EXPECT_LE(worst, 12);
    EXPECT_LT(static_cast<double>(totalError) / visible, 3.0);
    // (30, 100) lies in the flat green area (x below 80, y at least 60), whose colour must come
    // through exactly.
    EXPECT_EQ(At(picture, 30, 100), (FileRgb{20, 110, 40})) << "the flat area's colour changed";

    // Palettising a freshly painted copy must give an identical palette and identical indices.
    const IndexedPicture again = Palettise(Painted(160, 160, RichPixel));
    EXPECT_TRUE(again.palette == picture.palette && again.indices == picture.indices);
}

TEST(Palettise, ReducedCanvasShowsWhatTheFileHolds) {
    Canvas canvas = Painted(160, 160, RichPixel);
    const IndexedPicture before = Palettise(canvas);
    // ReduceToPalette rewrites the canvas in place. Each pixel must end up either kTransparent or
    // opaque with the colour the file holds at that spot.
    ReduceToPalette(canvas);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 160; ++x) {
            const std::uint32_t p = canvas.Pixel(x, y);
            ASSERT_TRUE(p == kTransparent || (p >> 24) == 0xFF) << "pixel (" << x << ", " << y << ")";
            if (p == kTransparent) continue;
            ASSERT_EQ(FileColour(p), At(before, x, y));
            colours.insert(p);
        }
    }
    // At most 255 visible colours are allowed, since entry 0 is kept for the key.
    EXPECT_LE(colours.size(), 255u);
    // Palettising the reduced canvas must reproduce the same colours pixel for pixel, so the
    // reduction is stable.
    const IndexedPicture after = Palettise(canvas);
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 160; ++x) ASSERT_EQ(At(after, x, y), At(before, x, y));
    }
}

}  // namespace
}  // namespace quillon::art
