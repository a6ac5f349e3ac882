// BMP pictures (backs, faces, dialogs, skins).
#include "fuzz_support.h"
#include "gfx_support.h"

namespace {
void FuzzOne(quillon::fuzz::Input bytes) {
    const std::string file = quillon::fuzz::AsFile(bytes, ".bmp");
    quillon::fuzz::AtEveryDepth([&] { GfxLoadBmp(file, 1); });
}
}  // namespace
QUILLON_FUZZ_TARGET
