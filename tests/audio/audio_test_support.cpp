/*
 * Builds the byte images of RIFF wave files and single-track MIDI files, decodes a raw capture of
 * little-endian 16-bit stereo into mono floats, and finds rendered passages inside such a capture.
 * RenderReferences plays each MIDI file through the project's MidiRenderer with an installed
 * SoundFont, and keeps the passage that follows its first sound. CaptureSearch does the capture's
 * work once, in its constructor: a running energy sum and a zero-padded FFT. After that, each Find
 * needs only a forward FFT of the reference, one product and an inverse FFT. Find then reports the
 * lags at which the normalised cross-correlation reaches the threshold.
 */
#include "audio_test_support.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <fstream>
#include <numbers>
#include <stdexcept>

#include "audio/midi_renderer.h"

namespace quillon::audio_test {
namespace {

// References are rendered at this rate, so their samples line up frame for frame with the capture.
constexpr int kRate = 22050;
// Samples within this distance of zero are taken as silence (about -50 dB).
constexpr float kNearSilence = 0.003f;

// Little-endian: low byte first. Put32 reuses this for the low 16 bits, then the high 16 bits.
void Put16(Bytes& b, int v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(Bytes& b, std::int64_t v) {
    Put16(b, static_cast<int>(v & 0xFFFF));
    Put16(b, static_cast<int>((v >> 16) & 0xFFFF));
}
// Big-endian, as the MIDI header and track length fields require.
void PutBig32(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
}
void PutTag(Bytes& b, const std::string& tag) { b.insert(b.end(), tag.begin(), tag.end()); }
void PutVarLen(Bytes& b, std::uint32_t v) {
    // Collects the 7-bit groups from lowest to highest, marking every group after the first with
    // 0x80. Writing them in reverse puts the most significant group first, so only the last byte
    // lacks the continuation bit. For example, 200 gives groups 0x48, 0x81 and is written as 0x81
    // 0x48; 0 is written as a single 0x00.
    Bytes groups{static_cast<std::uint8_t>(v & 0x7F)};
    while ((v >>= 7) != 0) groups.push_back(static_cast<std::uint8_t>(0x80 | (v & 0x7F)));
    b.insert(b.end(), groups.rbegin(), groups.rend());
}

using Complex = std::complex<double>;

// An iterative radix-2 FFT that works in place; n must be a power of two. The first loop is the
// bit-reversal permutation, where j counts upward in reversed bit order. The butterflies then run
// over lengths 2, 4 and so on. The inverse uses the opposite angle sign and divides by n.
void Fft(std::vector<Complex>& a, bool inverse) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = 2 * std::numbers::pi / static_cast<double>(len) * (inverse ? 1 : -1);
        const Complex step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            Complex w(1);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const Complex u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
    if (inverse) {
        for (Complex& x : a) x /= static_cast<double>(n);
    }
}

std::vector<Complex> Spectrum(const std::vector<float>& samples, std::size_t size) {
    std::vector<Complex> spectrum(size);
    // Zero-pads to `size`. samples.size() must not exceed `size`; the guard at the top of Find
    // enforces this for references.
    std::copy(samples.begin(), samples.end(), spectrum.begin());
    Fft(spectrum, false);
    return spectrum;
}

}  // namespace

void WriteFile(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Reports a failed open or write as an exception, so a fixture never runs on files it could
    // not create.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

Bytes RiffWave(const std::vector<Chunk>& chunks, std::int64_t riffSize) {
    Bytes body;
    PutTag(body, "WAVE");
    for (const Chunk& chunk : chunks) {
        PutTag(body, chunk.id);
        Put32(body, static_cast<std::int64_t>(chunk.body.size()));
        body.insert(body.end(), chunk.body.begin(), chunk.body.end());
        // An odd-length chunk gets one pad byte. The pad is counted in the RIFF size but not in
        // that chunk's own size field.
        if (chunk.body.size() % 2 != 0) body.push_back(0);
    }
    Bytes file;
    PutTag(file, "RIFF");
    // A negative riffSize uses the real length, which includes the "WAVE" tag.
    Put32(file, riffSize >= 0 ? riffSize : static_cast<std::int64_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

Bytes FormatBody(int tag, int channels, int rate, int blockAlign, int bits) {
    Bytes b;
    Put16(b, tag);
    Put16(b, channels);
    Put32(b, rate);
    // The byte rate is rate × blockAlign; for 16-bit stereo at 22050 Hz that is 88200.
    Put32(b, static_cast<std::int64_t>(rate) * blockAlign);
    Put16(b, blockAlign);
    Put16(b, bits);
    return b;
}

Bytes PcmWave(int channels, int rate, int bits, const std::vector<std::int16_t>& samples) {
    Bytes data;
    for (std::int16_t s : samples) {
        // 8-bit WAVE data is unsigned, so -46 is stored as 82. Values outside -128..127 are
        // clamped.
        if (bits == 8) data.push_back(static_cast<std::uint8_t>(std::clamp(s + 128, 0, 255)));
        else Put16(data, s);
    }
    // Tag 1 marks plain PCM. The block align is channels × bits / 8, for example 4 for 16-bit
    // stereo.
    return RiffWave({{"fmt ", FormatBody(1, channels, rate, channels * bits / 8, bits)}, {"data", data}});
}

std::vector<std::int16_t> Chirp(int channels, int frames) {
    std::vector<std::int16_t> samples;
    double phase = 0;
    for (int f = 0; f < frames; ++f) {
        // The frequency rises linearly from 300 Hz toward 2300 Hz across the frames. Accumulating
        // the phase keeps the waveform continuous as the pitch changes.
        phase += 2 * std::numbers::pi * (300.0 + 2000.0 * f / frames) / kRate;
        const auto left = static_cast<std::int16_t>(12000 * std::sin(phase));
        samples.push_back(left);
        // The right channel is the left channel inverted and halved, so the two channels differ
        // and a mixup between them would show.
        if (channels == 2) samples.push_back(static_cast<std::int16_t>(-left / 2));
    }
    return samples;
}

Bytes MidiNote(int note, int program, double noteSeconds, double lengthSeconds) {
    constexpr int kDivision = 96;                   // ticks per quarter note
    constexpr double kTicksPerSecond = 2 * kDivision;  // at 120 quarter notes a minute
    // At 192 ticks a second, 0.25 s becomes 48 ticks and 0.5 s becomes 96 ticks, leaving a rest of
    // 48 ticks before the end of the track.
    const auto noteTicks = static_cast<std::uint32_t>(std::lround(noteSeconds * kTicksPerSecond));
    const auto endTicks = static_cast<std::uint32_t>(std::lround(lengthSeconds * kTicksPerSecond));
    Bytes track;
    PutVarLen(track, 0);
    track.insert(track.end(), {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});  // 500000 us a quarter note
    PutVarLen(track, 0);
    // The program change, note on (velocity 100) and note off all use channel 0.
    track.insert(track.end(), {0xC0, static_cast<std::uint8_t>(program)});
    PutVarLen(track, 0);
    track.insert(track.end(), {0x90, static_cast<std::uint8_t>(note), 100});
    PutVarLen(track, noteTicks);
    track.insert(track.end(), {0x80, static_cast<std::uint8_t>(note), 64});
    PutVarLen(track, endTicks - noteTicks);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});
    Bytes file;
    PutTag(file, "MThd");
    PutBig32(file, 6);
    // Format 0, one track, and the division in the low byte, which works because 96 is below 256.
    file.insert(file.end(), {0, 0, 0, 1, 0, kDivision});
    PutTag(file, "MTrk");
    PutBig32(file, static_cast<std::uint32_t>(track.size()));
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

std::vector<std::int16_t> ReadCapture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Each sample is built from two little-endian bytes. A trailing odd byte is ignored.
        samples[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    return samples;
}

std::vector<float> Mono(const std::vector<std::int16_t>& stereo) {
    std::vector<float> mono(stereo.size() / 2);
    // Averages the two channels and scales full-scale 16-bit to ±1. A trailing odd sample is
    // dropped.
    for (std::size_t f = 0; f < mono.size(); ++f) mono[f] = (stereo[2 * f] + stereo[2 * f + 1]) / 65536.0f;
    return mono;
}

std::vector<float> Decimate(const std::vector<float>& samples, std::size_t factor) {
    // Trailing samples that do not fill a whole group of `factor` are dropped.
    std::vector<float> out(samples.size() / factor);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float sum = 0;
        for (std::size_t k = 0; k < factor; ++k) sum += samples[i * factor + k];
        out[i] = sum / static_cast<float>(factor);
    }
    return out;
}

std::size_t FirstSound(const std::vector<float>& samples, std::size_t from) {
    for (std::size_t i = from; i < samples.size(); ++i) {
        if (std::fabs(samples[i]) > kNearSilence) return i;
    }
    // When nothing sounds, the result is the size, which callers compare against.
    return samples.size();
}

std::vector<Reference> RenderReferences(const std::filesystem::path& folder, const std::vector<std::string>& names,
                                        double skipSeconds, double seconds) {
    constexpr int kChunk = 512;
    std::string error;
    const auto soundFont = audio::FindSoundFont();
    // With no SoundFont or renderer, no reference can be made, so the whole search fails with an
    // exception.
    if (!soundFont) throw std::runtime_error("no SoundFont installed");
    auto renderer = audio::MidiRenderer::Create(*soundFont, kRate, error);
    if (!renderer) throw std::runtime_error(error);
    std::vector<Reference> references;
    for (const std::string& name : names) {
        if (!renderer->Start(folder / name)) continue;
        // The first sound comes within the first second.
        const auto frames = static_cast<std::size_t>((1 + skipSeconds + seconds) * kRate);
        std::vector<std::int16_t> stereo;
        for (std::size_t done = 0; done < frames && !renderer->Ended(); done += kChunk) {
            std::vector<std::int16_t> chunk(2 * kChunk);
            renderer->Render(chunk.data(), kChunk);
            stereo.insert(stereo.end(), chunk.begin(), chunk.end());
        }
        const std::vector<float> mono = Mono(stereo);
        const std::size_t onset =
            std::min(mono.size(), FirstSound(mono) + static_cast<std::size_t>(skipSeconds * kRate));
        const std::size_t length =
            std::min(mono.size() - onset, static_cast<std::size_t>(seconds * kRate));
        if (length == 0) continue;
        const auto from = mono.begin() + static_cast<std::ptrdiff_t>(onset);
        references.push_back({name, std::vector<float>(from, from + static_cast<std::ptrdiff_t>(length))});
    }
    return references;
}

CaptureSearch::CaptureSearch(std::vector<float> capture, std::size_t longestReference)
    : capture_(std::move(capture)), energy_(capture_.size() + 1, 0.0) {
    for (std::size_t i = 0; i < capture_.size(); ++i) {
        // Prefix sums of the squared samples: energy_[k + n] - energy_[k] is the energy of the n
        // samples starting at k.
        energy_[i + 1] = energy_[i] + static_cast<double>(capture_[i]) * capture_[i];
    }
    std::size_t size = 1;
    while (size < capture_.size() + longestReference) size <<= 1;
    spectrum_ = Spectrum(capture_, size);
}

std::vector<std::size_t> CaptureSearch::Find(const Reference& reference, double threshold) const {
    const std::vector<float>& ref = reference.samples;
    // Returns nothing for an empty reference, for a reference longer than the capture, or when the
    // FFT is too small for this reference.
    if (ref.empty() || capture_.size() < ref.size() || capture_.size() + ref.size() > spectrum_.size()) return {};
    // The correlation at every lag k, sum over i of capture[k + i] * ref[i],
    // from the product of the spectra.
    std::vector<Complex> product = Spectrum(ref, spectrum_.size());
    // Multiplying the capture's spectrum by the conjugate of the reference's spectrum gives the
    // cross-correlation after the inverse FFT.
    for (std::size_t i = 0; i < product.size(); ++i) product[i] = spectrum_[i] * std::conj(product[i]);
    Fft(product, true);
    double refEnergy = 0;
    for (float x : ref) refEnergy += static_cast<double>(x) * x;
    const std::size_t lags = capture_.size() - ref.size() + 1;
    const auto score = [&](std::size_t k) {
        const double energy = energy_[k + ref.size()] - energy_[k];
        // Dividing by both energies makes a scaled exact copy score 1. Near-silent windows score 0
        // instead of dividing by almost nothing.
        return energy * refEnergy > 1e-12 ? product[k].real() / std::sqrt(energy * refEnergy) : 0.0;
    };
    // The best lag near each place where the score first passes the
    // threshold; a tone also matches itself a few periods off.
    std::vector<std::size_t> found;
    // For a 5512-sample reference, the spread is 2756 lags.
    const std::size_t spread = ref.size() / 2;
    for (std::size_t k = 0; k < lags; ++k) {
        if (score(k) < threshold) continue;
        std::size_t best = k;
        for (std::size_t j = k; j < std::min(lags, k + spread); ++j) {
            if (score(j) > score(best)) best = j;
        }
        found.push_back(best);
        // Skips past the best lag plus the spread, so one occurrence is reported only once.
        k = best + spread;
    }
    return found;
}

std::vector<std::size_t> FindOccurrences(const std::vector<float>& capture, const Reference& reference,
                                         double threshold) {
    // Sizes the search to this single reference, so it is a one-off search and not a reused one.
    return CaptureSearch(capture, reference.samples.size()).Find(reference, threshold);
}

}  // namespace quillon::audio_test
