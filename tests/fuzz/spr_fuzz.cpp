// Pixel-run sprites, drawn inside the page and across its edges.
#include "fuzz_support.h"
#include "gfx_support.h"

namespace {
void FuzzOne(quillon::fuzz::Input bytes) {
    const std::string file = quillon::fuzz::AsFile(bytes, ".spr");
    quillon::fuzz::AtEveryDepth([&] {
        for (const auto& [x, y] : {std::pair{10, 500}, std::pair{-30, 2}, std::pair{790, 599}}) {
            GfxMove(x, y);
            GfxShowPixelRunFile(file, 0);
        }
    });
}
}  // namespace
QUILLON_FUZZ_TARGET
