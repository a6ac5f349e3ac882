/*
 * Decodes a parsed wave file into interleaved stereo 16-bit samples at the device rate.
 * DecodeEffect checks the format and the length the result would have, then reads all sample data,
 * widens it to stereo with ToStereo and converts its rate with Resample. Any refusal yields
 * nullopt.
 */
#include "audio/effect_decoder.h"

#include <cmath>

#include "audio/mixer.h"

namespace quillon::audio {
namespace {

bool IsPlayable(const WaveFormat& format) {
    // Plain PCM only, and a block must hold exactly one sample per channel (stereo 16-bit gives
    // 4), which keeps SampleAt's reads inside each frame.
    const bool supportedDepth = format.bitsPerSample == 8 || format.bitsPerSample == 16;
    return format.tag == kWaveFormatPcm && supportedDepth &&
           format.blockAlign == format.channels * (format.bitsPerSample / 8);
}

std::int16_t SampleAt(const std::uint8_t* frame, int channel, int bits) {
    // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512. 16-bit samples are little-endian.
    if (bits == 8) return static_cast<std::int16_t>((frame[channel] - 128) * 256);
    const std::uint8_t* at = frame + 2 * channel;
    return static_cast<std::int16_t>(at[0] | (at[1] << 8));
}

// The file's frames as stereo at the file's own rate; a mono file sounds the
// same on both sides.
std::vector<std::int16_t> ToStereo(const std::vector<std::uint8_t>& data, const WaveFormat& format) {
    const std::size_t frames = data.size() / format.blockAlign;
    // A mono file reads channel 0 for both sides. Channels past the second are stepped over by
    // blockAlign.
    const int right = format.channels > 1 ? 1 : 0;
    std::vector<std::int16_t> stereo(frames * kOutputChannels);
    for (std::size_t f = 0; f < frames; ++f) {
        const std::uint8_t* frame = data.data() + f * format.blockAlign;
        stereo[2 * f] = SampleAt(frame, 0, format.bitsPerSample);
        stereo[2 * f + 1] = SampleAt(frame, right, format.bitsPerSample);
    }
    return stereo;
}

std::size_t ResampledFrames(std::size_t sourceFrames, std::uint32_t from, int to) {
    // Rounded to nearest: 100 frames at 11025 Hz become 400 at 44100 Hz.
    return static_cast<std::size_t>(std::llround(static_cast<double>(sourceFrames) * to / from));
}

// Linear interpolation between the neighbouring source frames.
std::vector<std::int16_t> Resample(const std::vector<std::int16_t>& stereo, std::uint32_t from, int to) {
    const std::size_t sourceFrames = stereo.size() / kOutputChannels;
    if (from == static_cast<std::uint32_t>(to) || sourceFrames == 0) return stereo;
    // How far each output frame advances in the source: 11025 to 44100 gives 0.25, so output frame
    // 3 lies three quarters of the way from source frame 0 to 1.
    const double step = static_cast<double>(from) / to;
    const std::size_t frames = ResampledFrames(sourceFrames, from, to);
    std::vector<std::int16_t> out(frames * kOutputChannels);
    for (std::size_t f = 0; f < frames; ++f) {
        const double position = static_cast<double>(f) * step;
        // Both neighbours are clamped to the last source frame, so positions past it repeat that
        // frame.
        const auto before = std::min(static_cast<std::size_t>(position), sourceFrames - 1);
        const std::size_t after = std::min(before + 1, sourceFrames - 1);
        const double weight = position - static_cast<double>(before);
        for (int c = 0; c < kOutputChannels; ++c) {
            const double a = stereo[before * kOutputChannels + c];
            const double b = stereo[after * kOutputChannels + c];
            out[f * kOutputChannels + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * weight));
        }
    }
    return out;
}

}  // namespace

std::optional<std::vector<std::int16_t>> DecodeEffect(WaveReader& wave, int deviceRate) {
    const WaveFormat& format = wave.Format();
    if (!IsPlayable(format) || deviceRate <= 0) return std::nullopt;
    // The caller waits for the whole effect: a header claiming a very low
    // rate must not make it wait (or allocate) for hours.
    const std::size_t sourceFrames = wave.DataBytes() / format.blockAlign;
    // For a 44100 Hz device the limit is 1,323,000 frames. A header rate of 1 Hz with 100,000
    // frames would ask for 4,410,000,000 frames and is refused.
    if (ResampledFrames(sourceFrames, format.samplesPerSecond, deviceRate) >
        static_cast<std::size_t>(deviceRate) * kMaxEffectSeconds) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> data(wave.DataBytes());
    // Reset rewinds in case the reader was already read from. The resize keeps only the bytes Read
    // actually delivered.
    wave.Reset();
    data.resize(wave.Read(data.size(), data.data()));
    return Resample(ToStereo(data, format), format.samplesPerSecond, deviceRate);
}

}  // namespace quillon::audio
