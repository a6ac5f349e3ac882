// Synthesises the eleven sound effects of the SFX folder: 22050 Hz, 16-bit
// mono PCM. Every effect blocks the game while it plays, so they are short:
// deal and flip well under 0.06 s (a deal plays one per card), the others
// under 0.4 s. Each starts and ends at silence through a soft fade.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "byte_writer.h"
#include "generator_main.h"

namespace quillon::media {
namespace {

constexpr int kRate = 22050;
constexpr double kPeak = 0.55;       // of full scale; leaves headroom for the mixer
constexpr double kFadeIn = 0.0015;   // seconds: fast enough for a snap, no click
constexpr double kFadeOut = 0.006;
constexpr double kTailLevel = 0.001;  // -60 dB below the peak

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double Next() {  // uniform in [-1, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

class Effect {
public:
    explicit Effect(double seconds) : samples_(static_cast<std::size_t>(seconds * kRate), 0.0) {}

    // A sine tone gliding from freq to endFreq, with an exponential decay
    // (time constant `decay` seconds) and a short attack.
    void Tone(double start, double length, double freq, double endFreq, double amp, double decay) {
        double phase = 0.0;
        ForEach(start, length, [&](double t, double& out) {
            const double f = freq + (endFreq - freq) * (t / length);
            phase += 2.0 * std::numbers::pi * f / kRate;
            out += amp * Envelope(t, length, 0.003, decay) * std::sin(phase);
        });
    }

    // A noise burst, shaped by a one-pole low-pass (cutoff Hz) and, when
    // highCut > 0, a one-pole high-pass removing the rumble below it.
    void Burst(double start, double length, double amp, double decay, double cutoff, double highCut,
               Noise& noise) {
        double low = 0.0, lowOfLow = 0.0;
        const double a = OnePole(cutoff);
        const double h = highCut > 0 ? OnePole(highCut) : 0.0;
        ForEach(start, length, [&](double t, double& out) {
            low += a * (noise.Next() - low);
            lowOfLow += h * (low - lowOfLow);
            const double band = highCut > 0 ? low - lowOfLow : low;
            out += amp * Envelope(t, length, 0.0008, decay) * band;
        });
    }

    // Scales the effect to the common peak level and fades both ends to zero.
    std::vector<std::int16_t> Finish() {
        const std::size_t fadeIn = static_cast<std::size_t>(kFadeIn * kRate);
        const std::size_t fadeOut = static_cast<std::size_t>(kFadeOut * kRate);
        double peak = 0.0;
        for (double s : samples_) peak = std::max(peak, std::abs(s));
        if (peak == 0.0) throw std::logic_error("silent effect");
        // The game waits for the whole file, so a quiet tail is cut off.
        while (samples_.size() > fadeOut && std::abs(samples_.back()) < peak * kTailLevel) samples_.pop_back();
        std::vector<std::int16_t> pcm;
        const std::size_t n = samples_.size();
        for (std::size_t i = 0; i < n; ++i) {
            double gain = kPeak / peak;
            if (i < fadeIn) gain *= RaisedCosine(static_cast<double>(i) / fadeIn);
            if (i + fadeOut >= n) gain *= RaisedCosine(static_cast<double>(n - 1 - i) / fadeOut);
            pcm.push_back(static_cast<std::int16_t>(std::lround(samples_[i] * gain * 32767.0)));
        }
        return pcm;
    }

private:
    template <typename Fn>
    void ForEach(double start, double length, Fn&& fn) {
        const auto first = static_cast<std::size_t>(start * kRate);
        const auto count = static_cast<std::size_t>(length * kRate);
        for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i)
            fn(static_cast<double>(i) / kRate, samples_[first + i]);
    }
    static double OnePole(double cutoff) { return 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / kRate); }
    static double RaisedCosine(double x) { return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0)); }
    // Attack, exponential decay, and a short release at the end of the
    // segment so that a part cut off while still sounding does not click.
    static double Envelope(double t, double length, double attack, double decay) {
        constexpr double kRelease = 0.005;
        const double rise = t < attack ? RaisedCosine(t / attack) : 1.0;
        const double fall = RaisedCosine((length - t) / kRelease);
        return rise * fall * std::exp(-t / decay);
    }

    std::vector<double> samples_;
};

Bytes EncodeWave(const std::vector<std::int16_t>& pcm) {
    constexpr int kChannels = 1, kBits = 16;
    constexpr int kBlockAlign = kChannels * kBits / 8;
    RiffWriter out;
    out.BeginList("RIFF", "WAVE");
    out.BeginChunk("fmt ");
    out.U16(1);  // PCM
    out.U16(kChannels);
    out.U32(kRate);
    out.U32(kRate * kBlockAlign);
    out.U16(kBlockAlign);
    out.U16(kBits);
    out.EndChunk();
    out.BeginChunk("data");
    for (std::int16_t s : pcm) out.I16(s);
    out.EndChunk();
    out.EndChunk();
    return out.Data();
}

// A card laid down: a short bright snap with a soft body under it.
std::vector<std::int16_t> Deal() {
    Effect e(0.05);
    Noise noise(11);
    e.Burst(0.0, 0.05, 1.0, 0.006, 6000, 900, noise);
    e.Burst(0.0, 0.05, 0.5, 0.012, 900, 0, noise);
    return e.Finish();
}

// A card turned over: a quick flick, a little higher and drier than a deal.
std::vector<std::int16_t> Flip() {
    Effect e(0.045);
    Noise noise(23);
    e.Burst(0.0, 0.045, 1.0, 0.004, 8000, 2000, noise);
    e.Burst(0.012, 0.03, 0.6, 0.005, 5000, 1500, noise);
    return e.Finish();
}

std::vector<std::int16_t> Button() {
    Effect e(0.07);
    Noise noise(5);
    e.Tone(0.0, 0.07, 1500, 1400, 0.8, 0.012);
    e.Burst(0.0, 0.02, 0.3, 0.003, 7000, 2000, noise);
    return e.Finish();
}

// A card on a foundation: a snap and a bright two-note chime (E6, B6).
std::vector<std::int16_t> Foundation() {
    Effect e(0.28);
    Noise noise(31);
    e.Burst(0.0, 0.04, 0.5, 0.006, 6000, 900, noise);
    e.Tone(0.0, 0.28, 1318.5, 1318.5, 0.6, 0.08);
    e.Tone(0.05, 0.23, 1975.5, 1975.5, 0.45, 0.07);
    e.Tone(0.05, 0.23, 3951.0, 3951.0, 0.08, 0.03);
    return e.Finish();
}

// A card on a tableau pile: a snap with a warm, low knock.
std::vector<std::int16_t> Tableau() {
    Effect e(0.12);
    Noise noise(41);
    e.Burst(0.0, 0.06, 0.8, 0.007, 5000, 700, noise);
    e.Tone(0.0, 0.12, 220, 180, 0.5, 0.025);
    return e.Finish();
}

std::vector<std::int16_t> Reserve() {
    Effect e(0.16);
    Noise noise(43);
    e.Burst(0.0, 0.06, 0.7, 0.008, 4500, 600, noise);
    e.Tone(0.0, 0.16, 659.3, 659.3, 0.5, 0.04);
    e.Tone(0.0, 0.16, 987.8, 987.8, 0.2, 0.03);
    return e.Finish();
}

// Two cards removed: a rising pair of chimes (A5, E6).
std::vector<std::int16_t> Pair() {
    Effect e(0.32);
    e.Tone(0.0, 0.14, 880.0, 880.0, 0.6, 0.05);
    e.Tone(0.0, 0.14, 1760.0, 1760.0, 0.15, 0.03);
    e.Tone(0.09, 0.23, 1318.5, 1318.5, 0.7, 0.07);
    e.Tone(0.09, 0.23, 2637.0, 2637.0, 0.15, 0.04);
    return e.Finish();
}

// A selection that does not match: two soft falling notes.
std::vector<std::int16_t> NoMatch() {
    Effect e(0.26);
    e.Tone(0.0, 0.12, 392.0, 380.0, 0.6, 0.05);
    e.Tone(0.0, 0.12, 784.0, 760.0, 0.2, 0.03);
    e.Tone(0.1, 0.16, 311.1, 300.0, 0.6, 0.06);
    e.Tone(0.1, 0.16, 622.2, 600.0, 0.2, 0.03);
    return e.Finish();
}

// A refused drop: a low, muffled double knock.
std::vector<std::int16_t> Invalid() {
    Effect e(0.22);
    Noise noise(53);
    for (double at : {0.0, 0.09}) {
        e.Tone(at, 0.12, 150, 120, 0.8, 0.03);
        e.Burst(at, 0.05, 0.4, 0.008, 1200, 0, noise);
    }
    return e.Finish();
}

// A riffle shuffle: a quick run of snaps that speeds up, then settles.
std::vector<std::int16_t> Shuffle() {
    Effect e(0.36);
    Noise noise(61);
    double at = 0.0, gap = 0.016;
    for (int card = 0; card < 22 && at < 0.3; ++card) {
        e.Burst(at, 0.03, 0.5 + 0.02 * (card % 5), 0.004, 7000, 1200, noise);
        at += gap;
        gap = std::max(0.008, gap * 0.96);
    }
    e.Burst(at, 0.06, 1.0, 0.012, 3000, 300, noise);
    return e.Finish();
}

// Undo: a soft sweep downwards, like a card slid back.
std::vector<std::int16_t> Undo() {
    Effect e(0.2);
    Noise noise(71);
    e.Burst(0.0, 0.2, 0.6, 0.06, 2500, 400, noise);
    e.Tone(0.0, 0.2, 900, 450, 0.4, 0.06);
    return e.Finish();
}

struct EffectFile {
    const char* name;
    std::vector<std::int16_t> (*make)();
};

constexpr EffectFile kEffects[] = {
    {"button.wav", Button},   {"deal.wav", Deal},       {"flip.wav", Flip},
    {"foundation.wav", Foundation}, {"tableau.wav", Tableau}, {"reserve.wav", Reserve},
    {"pair.wav", Pair},       {"nomatch1.wav", NoMatch}, {"invalid.wav", Invalid},
    {"shuffle.wav", Shuffle}, {"undo.wav", Undo},
};

void GenerateEffects(const std::filesystem::path& outDir) {
    const std::filesystem::path folder = outDir / "SFX";
    std::filesystem::create_directories(folder);
    for (const EffectFile& effect : kEffects) WriteFile(folder / effect.name, EncodeWave(effect.make()));
}

}  // namespace
}  // namespace quillon::media

int main(int argc, char** argv) {
    return quillon::media::RunGenerator(argc, argv, 1, "OUTPUT_DIR", [](const auto& args) {
        quillon::media::GenerateEffects(args[0]);
    });
}
