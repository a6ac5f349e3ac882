// Speed of the card drawing a whole-table redraw makes: one card, and the
// cards of a busy Klondike table (seven columns of backs under long fans,
// four foundation stacks, the stock and a three-card waste), 112 copies.
// Sheets are blank images: a transparent copy costs the same for any content.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/card_images.h"
#include "gfx/asset_formats.h"
#include "gfx/gfx.h"

namespace {

using namespace quillon;
namespace f = quillon::formats;

struct TableScene {
    GfxFreshContext context;
    CardImages images{std::filesystem::temp_directory_path() / "quillon-no-data", [](const Rect&) {}};
    int page = 0;

    TableScene() {
        GfxSetTransparent(f::kKeyPaletteIndex, 1);
        GfxSetTransparent(f::kKeyPaletteIndex2, 1);
        images.LoadCardImages();
        images.LoadPlaceholder();
        page = GfxAllocBuffer(kTableWidth, kTableHeight);
    }
};

void DrawKlondikeTable(CardImages& images, int page) {
    static const std::vector<Card> run = [] {
        std::vector<Card> cards;
        for (int rank = kRankKing; rank >= 0; --rank) cards.push_back({rank % 4, rank});
        return cards;
    }();
    for (int column = 0; column < 7; ++column) {
        const int x = 20 + column * 80;
        images.DrawBackStack(x, 150, images.BackChoice(), column, page, column, 0, 4);
        images.DrawFan(x, 150 + column * 4, run, page, 13 - column, 0, 15);
    }
    for (int suit = 0; suit < 4; ++suit) {
        images.DrawFoundationStack(260 + suit * 80, 40, suit, kRankKing, page, kRankAce, -1);
    }
    images.DrawBackStack(20, 40, images.BackChoice(), 24, page, -1, 0, 0);
    images.DrawFaceStack(100, 40, run, 10, page, 3, 14, 0);
}

void BM_DrawCard(benchmark::State& state) {
    TableScene scene;
    for (auto _ : state) {
        scene.images.DrawCard(300, 200, 1, kRankKing, scene.page, false);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawCard);

void BM_DrawKlondikeTableCards(benchmark::State& state) {
    TableScene scene;
    for (auto _ : state) {
        DrawKlondikeTable(scene.images, scene.page);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawKlondikeTableCards)->Unit(benchmark::kMicrosecond);

}  // namespace
