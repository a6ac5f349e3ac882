// MIDI files rendered to stereo 16-bit frames by a software synthesiser with
// a General MIDI SoundFont. One piece at a time; a piece ends at its last
// tick (the synthesiser's own end-of-file report comes seconds later).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace quillon::audio {

// The SoundFonts tried in order: the larger, better one when installed,
// else the small one the program's packages always bring.
inline constexpr const char* kSoundFonts[] = {"/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                              "/usr/share/sounds/sf2/TimGM6mb.sf2"};

// The first SoundFont of kSoundFonts that exists; nullopt when none does.
std::optional<std::filesystem::path> FindSoundFont();

class MidiRenderer {
public:
    // The synthesiser's default gain is very quiet.
    static constexpr double kGain = 0.6;
    static constexpr std::size_t kMaxMidiBytes = 4u << 20;

    // nullptr with the reason when the synthesiser or the SoundFont fails.
    static std::unique_ptr<MidiRenderer> Create(const std::filesystem::path& soundFont, int rate,
                                                std::string& error);
    ~MidiRenderer();
    MidiRenderer(const MidiRenderer&) = delete;
    MidiRenderer& operator=(const MidiRenderer&) = delete;

    // Starts `file` from its beginning after stopping any piece. False for a
    // file that is missing, too large or not a standard MIDI file.
    bool Start(const std::filesystem::path& file);
    // Renders `frames` frames of the piece (and the notes still ringing) into
    // `out`; after the end, only what still rings.
    void Render(std::int16_t* out, int frames);
    // The piece has played to its last tick (or could not be played at all).
    bool Ended() const;
    // Whether the piece got past its first tick before it ended.
    bool Sounded() const;
    // Ends the piece and silences every voice, with controllers and
    // programs back to their defaults for the next piece.
    void Stop();

private:
    struct Engine;
    explicit MidiRenderer(std::unique_ptr<Engine> engine);
    std::unique_ptr<Engine> engine_;
};

}  // namespace quillon::audio
