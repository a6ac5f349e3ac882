// audio_capture_check MUSIC_FOLDER CAPTURE [SKIP_SECONDS]
// Prints, in order of time, where each piece of the music folder sounds in
// a raw capture of the program's output (22050 Hz, stereo, 16-bit): one line
// "FILE SECONDS" per occurrence. The passage looked for starts SKIP_SECONDS
// (default 2) after the piece's first sound, clear of the effects that
// accompany the start of a game.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>

#include "audio_test_support.h"

int main(int argc, char** argv) {
    using namespace quillon::audio_test;
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s MUSIC_FOLDER CAPTURE [SKIP_SECONDS]\n", argv[0]);
        return 2;
    }
    constexpr double kThreshold = 0.8;
    const std::vector<std::string> pieces = {"MAIN.MID",  "SONG1.MID", "SONG2.MID", "SONG3.MID", "SONG4.MID",
                                             "SONG5.MID", "SONG6.MID", "WIN.MID",   "LOSE.MID"};
    try {
        const std::vector<float> capture = Mono(ReadCapture(argv[2]));
        const double skip = argc > 3 ? std::stod(argv[3]) : 2.0;
        std::vector<std::pair<std::size_t, std::string>> found;
        for (const Reference& piece : RenderReferences(argv[1], pieces, skip)) {
            for (std::size_t at : FindOccurrences(capture, piece, kThreshold)) found.emplace_back(at, piece.name);
        }
        std::sort(found.begin(), found.end());
        for (const auto& [at, name] : found) std::printf("%s %.2f\n", name.c_str(), at / 22050.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
