// What the audio tests share: builders of wave and MIDI files, the reading
// of a captured output stream, and a matcher that finds where a rendered
// piece sounds in a capture.
#pragma once

#include <complex>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quillon::audio_test {

using Bytes = std::vector<std::uint8_t>;

void WriteFile(const std::filesystem::path& file, const Bytes& bytes);

// A RIFF file of the given chunks; `riffSize` overrides the size field.
struct Chunk {
    std::string id;
    Bytes body;
};
Bytes RiffWave(const std::vector<Chunk>& chunks, std::int64_t riffSize = -1);
// The 16 bytes of a plain format chunk.
Bytes FormatBody(int tag, int channels, int rate, int blockAlign, int bits);
// A whole PCM file of interleaved 16-bit samples (or 8-bit when `bits` is 8,
// the samples then taken as -128..127).
Bytes PcmWave(int channels, int rate, int bits, const std::vector<std::int16_t>& samples);
// `frames` frames of a tone that rises in pitch, loud enough to be found.
std::vector<std::int16_t> Chirp(int channels, int frames);

// A one-track MIDI file: `note` on instrument `program` for `noteSeconds`,
// then rest until the piece ends at `lengthSeconds`.
Bytes MidiNote(int note, int program, double noteSeconds, double lengthSeconds);

// The interleaved stereo samples of a raw capture.
std::vector<std::int16_t> ReadCapture(const std::filesystem::path& file);
std::vector<float> Mono(const std::vector<std::int16_t>& stereo);

// A rendered piece to look for: the mono samples from its first sound on.
struct Reference {
    std::string name;
    std::vector<float> samples;
};
// Renders each named MIDI file of `folder` the way the music thread does
// and keeps the passage of `seconds` that starts `skipSeconds` after its
// first sound; files that cannot be rendered are left out.
std::vector<Reference> RenderReferences(const std::filesystem::path& folder, const std::vector<std::string>& names,
                                        double skipSeconds = 0, double seconds = 0.25);

// Where references sound in a capture: the capture frames at which a
// reference's first sample lines up with a normalised correlation of at
// least `threshold`, one per occurrence, in order. The capture is prepared
// once for references of up to `longestReference` samples.
class CaptureSearch {
public:
    CaptureSearch(std::vector<float> capture, std::size_t longestReference);
    std::vector<std::size_t> Find(const Reference& reference, double threshold) const;

private:
    std::vector<float> capture_;
    std::vector<double> energy_;  // running sum of the squared samples
    std::vector<std::complex<double>> spectrum_;
};
std::vector<std::size_t> FindOccurrences(const std::vector<float>& capture, const Reference& reference,
                                         double threshold);

// Every `factor`-th sample of the average of `factor` neighbours: a coarser
// copy that is quicker to search.
std::vector<float> Decimate(const std::vector<float>& samples, std::size_t factor);

// The first frame at or after `from` that is louder than near-silence.
std::size_t FirstSound(const std::vector<float>& samples, std::size_t from = 0);

}  // namespace quillon::audio_test
