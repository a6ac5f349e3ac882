// Speed of the copies that every frame makes: a card drawn with the
// transparent copy (budget 5 us), a whole page copied opaque (budget 1 ms),
// and one line of text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "gfx/asset_formats.h"
#include "gfx/gfx.h"

namespace {

namespace f = quillon::formats;

// A 52 x 82 card with key-coloured corners on an 800 x 600 page.
struct CardScene {
    GfxFreshContext context;
    int card = 0, page = 0;

    // The depth comes from the benchmark argument, and both key palette indexes are marked
    // transparent so the key-coloured corners are skipped by the transparent copy.
    explicit CardScene(int depth) {
        GfxSetMode(800, 600, depth, 0);
        GfxSetTransparent(f::kKeyPaletteIndex, 1);
        GfxSetTransparent(f::kKeyPaletteIndex2, 1);
        card = GfxAllocBuffer(52, 82);
        GfxSetActiveBuffer(card);
        GfxSetColour(GfxRgb(f::kKeyColour.r, f::kKeyColour.g, f::kKeyColour.b));
        // Fill rectangles take inclusive x and y ranges, so 0..51 by 0..81 covers all 52 x 82
        // pixels. The two cream fills below overlap everywhere except the four 3 x 3 corners,
        // which keep the key colour.
        GfxFillRect(0, 51, 0, 81);
        GfxSetColour(GfxRgb(250, 250, 240));
        GfxFillRect(3, 48, 0, 81);
        GfxFillRect(0, 51, 3, 78);
        page = GfxAllocBuffer(800, 600);
    }
};

void BM_CardTransparentCopy(benchmark::State& state) {
    CardScene scene(static_cast<int>(state.range(0)));
    int x = 0;
    for (auto _ : state) {
        // x steps by 7 and wraps at 700, so it takes the values 0, 7, …, 693. The card's right
        // edge therefore reaches at most 744, inside the 800-wide page, and each copy starts at a
        // different alignment.
        GfxCopyTransparent(0, 51, 0, 81, x, 300, scene.card, scene.page);
        x = (x + 7) % 700;
    }
}
BENCHMARK(BM_CardTransparentCopy)->Arg(16)->Arg(24)->Arg(32);

void BM_PageOpaqueCopy(benchmark::State& state) {
    GfxFreshContext context;
    const int back = GfxAllocBuffer(800, 600);
    const int page = GfxAllocBuffer(800, 600);
    for (auto _ : state) {
        GfxCopy(0, 799, 0, 599, 0, 599, back, page);
        // ClobberMemory keeps the copy into a page that is never read from being optimised away.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PageOpaqueCopy);

// A font of 95 glyphs, 7 x 11 pixels of varied coverage, like a small
// anti-aliased text face.
std::string WriteBenchFont() {
    constexpr int kGlyphs = 95, kW = 7, kH = 11;
    f::FgfHeader header{{'Q', 'F', 'G', 'F'}, f::kFgfVersion, 32, kGlyphs, 14, 11, '?',
                        kGlyphs * kW * kH, 0};
    std::vector<f::FgfGlyph> glyphs;
    std::vector<std::uint8_t> data;
    for (int i = 0; i < kGlyphs; ++i) {
        // Each glyph's offset is the data size before its own pixels, so glyph i starts at i × 77.
        glyphs.push_back({static_cast<std::uint32_t>(data.size()), kW, kH, 0, 1, 8, 0});
        // Coverage changes from pixel to pixel and from glyph to glyph: for example, glyph 0 gives
        // 0, 37, 74 for its first pixels.
        for (int p = 0; p < kW * kH; ++p) data.push_back(static_cast<std::uint8_t>((p * 37 + i) % 256));
    }
    const std::string path = (std::filesystem::temp_directory_path() / "quillon_bench.fgf").string();
    std::ofstream out(path, std::ios::binary);
    // The header, glyph table and pixels are written raw in struct layout, so the file holds
    // exactly the bytes of these structs.
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(glyphs.data()),
              static_cast<std::streamsize>(glyphs.size() * sizeof(f::FgfGlyph)));
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return path;
}

void BM_TextLineFontFile(benchmark::State& state) {
    GfxFreshContext context;
    const std::string path = WriteBenchFont();
    GfxSelectFont(GfxLoadFont(path));
    // With the file removed at this point, the timed prints can use only what GfxLoadFont has
    // already read.
    std::filesystem::remove(path);
    GfxSetActiveBuffer(GfxAllocBuffer(800, 600));
    GfxSetColour(GfxRgb(255, 220, 128));
    GfxJustify(0, 0);
    GfxMove(400, 300);
    // Both text benchmarks print the same line, so their times can be compared.
    for (auto _ : state) GfxPrint("Klondike: deal 3, recycle unlimited, score 1234");
}
BENCHMARK(BM_TextLineFontFile);

void BM_TextLineBuiltInFont(benchmark::State& state) {
    GfxFreshContext context;
    GfxSetActiveBuffer(GfxAllocBuffer(800, 600));
    GfxSetColour(GfxRgb(255, 220, 128));
    GfxSysJustify(-1, -1);
    GfxMove(10, 10);
    for (auto _ : state) GfxSysPrint("Klondike: deal 3, recycle unlimited, score 1234");
}
BENCHMARK(BM_TextLineBuiltInFont);

}  // namespace
