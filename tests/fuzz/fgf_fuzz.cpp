// Bitmap fonts: loaded, then every code drawn and measured.
#include <string>

#include "fuzz_support.h"
#include "gfx_support.h"

namespace {
void FuzzOne(quillon::fuzz::Input bytes) {
    const std::string file = quillon::fuzz::AsFile(bytes, ".fgf");
    std::string every(255, ' ');
    // Fills the string with every byte value from 1 to 255, once each, so every code but zero is
    // drawn and measured.
    for (int code = 1; code < 256; ++code) every[static_cast<std::size_t>(code - 1)] = static_cast<char>(code);
    quillon::fuzz::AtEveryDepth([&] {
        const int font = GfxLoadFont(file);
        // A font number of zero or less counts as a failed load, and nothing is drawn at that
        // depth.
        if (font <= 0) return;
        GfxSelectFont(font);
        GfxMove(10, 300);
        GfxPrint(every);
        GfxTextWidth(every);
        GfxTextHeight(every);
        GfxUnloadFont(font);
    });
}
}  // namespace
QUILLON_FUZZ_TARGET
