// JPEG backdrops, read from a file and from memory (video frames).
#include "fuzz_support.h"
#include "gfx_support.h"

namespace {
void FuzzOne(quillon::fuzz::Input bytes) {
    const std::string file = quillon::fuzz::AsFile(bytes, ".jpg");
    GfxJpegInfo info;
    GfxReadJpegHeader(file, info);
    quillon::fuzz::AtEveryDepth([&] {
        GfxLoadJpeg(file, 1);
        GfxLoadJpegBytes(bytes);
    });
}
}  // namespace
QUILLON_FUZZ_TARGET
