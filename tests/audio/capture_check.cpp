// audio_capture_check MUSIC_FOLDER CAPTURE
// Prints, in order of time, where each piece of the music folder starts in
// a raw capture of the program's output (22050 Hz, stereo, 16-bit): one line
// "FILE SECONDS" per start. Each piece is looked for by passages of two
// seconds, a second apart, from half a second into the piece to six and a
// half (the tunes share short figures, so a shorter passage may be found in
// another piece too), in a copy of the capture at a quarter of the rate.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>

#include "audio_test_support.h"

int main(int argc, char** argv) {
    using namespace quillon::audio_test;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MUSIC_FOLDER CAPTURE\n", argv[0]);
        return 2;
    }
    constexpr std::size_t kCoarse = 4;
    constexpr double kRate = 22050.0 / kCoarse;
    constexpr double kThreshold = 0.8;
    // Later passages too: the sounds of a deal can cover a song's first
    // seconds.
    constexpr double kPassages[] = {0.5, 1.5, 2.5, 3.5, 4.5};
    constexpr double kPassageSeconds = 2;
    // Starts closer than this are one start.
    constexpr double kSameStart = 0.2;
    const std::vector<std::string> pieces = {"MAIN.MID",  "SONG1.MID", "SONG2.MID", "SONG3.MID", "SONG4.MID",
                                             "SONG5.MID", "SONG6.MID", "WIN.MID",   "LOSE.MID"};
    try {
        const CaptureSearch capture(Decimate(Mono(ReadCapture(argv[2])), kCoarse),
                                    static_cast<std::size_t>(kPassageSeconds * kRate) + 1);
        std::vector<std::pair<double, std::string>> starts;
        for (const double skip : kPassages) {
            for (Reference& piece : RenderReferences(argv[1], pieces, skip, kPassageSeconds)) {
                piece.samples = Decimate(piece.samples, kCoarse);
                for (std::size_t at : capture.Find(piece, kThreshold)) {
                    starts.emplace_back(at / kRate - skip, piece.name);
                }
            }
        }
        std::sort(starts.begin(), starts.end());
        double last = -1;
        std::string lastName;
        for (const auto& [start, name] : starts) {
            if (name == lastName && start - last < kSameStart) continue;
            std::printf("%s %.2f\n", name.c_str(), start);
            last = start;
            lastName = name;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
