// Sound effect files: read in pieces, then decoded for the mixer at the
// device rates a sound card offers.
#include <vector>

#include "audio/effect_decoder.h"
#include "audio/wave_reader.h"
#include "fuzz_support.h"

namespace {
void FuzzOne(quillon::fuzz::Input bytes) {
    auto wave = quillon::audio::WaveReader::FromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    if (!wave) return;
    std::vector<std::uint8_t> piece(4096);
    std::size_t total = 0;
    while (const std::size_t read = wave->Read(piece.size(), piece.data())) total += read;
    if (total != wave->DataBytes()) __builtin_trap();
    for (const int rate : {22050, 44100, 48000}) {
        wave->Reset();
        quillon::audio::DecodeEffect(*wave, rate);
    }
}
}  // namespace
QUILLON_FUZZ_TARGET
