// Turns the samples of a wave file into what the mixer plays: interleaved
// stereo 16-bit frames at the device rate.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "audio/wave_reader.h"

namespace quillon::audio {

// Longer effects are refused: the game waits for each to play out.
inline constexpr int kMaxEffectSeconds = 30;

// PCM of 8 or 16 bits, mono or stereo (of more channels the first two), at
// any rate; nullopt for any other format, which plays as silence.
std::optional<std::vector<std::int16_t>> DecodeEffect(WaveReader& wave, int deviceRate);

}  // namespace quillon::audio
