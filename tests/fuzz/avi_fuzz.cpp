// The intro video: every frame the index names must lie inside the file.
#include <numeric>
#include <vector>

#include "app/avi_reader.h"
#include "fuzz_support.h"

namespace {
void FuzzOne(quillon::fuzz::Input bytes) {
    const auto video = quillon::app::MjpegAvi::Parse(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    if (!video) return;
    unsigned sum = 0;
    for (std::size_t i = 0; i < video->FrameCount(); ++i) {
        const auto frame = video->Frame(i);
        sum = std::accumulate(frame.begin(), frame.end(), sum);
    }
    // Keeps the reads of every frame byte.
    volatile unsigned keep = sum;
    (void)keep;
}
}  // namespace
QUILLON_FUZZ_TARGET
