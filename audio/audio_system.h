// Sound effects and music on one sound card: 22050 Hz, stereo, 16-bit, with
// the mixer between the effect stream (one effect at a time, played to its
// end on the calling thread) and the music thread's stream.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <span>
#include <string_view>

#include "audio/mixer.h"
#include "audio/music_player.h"
#include "platform/audio_device.h"

namespace quillon::audio {

inline constexpr int kOutputRate = 22050;

class AudioSystem {
public:
    // Opens the sound card and starts the music thread, which reads the
    // `music` folder of `dataFolder`; effects come from its `SFX` folder.
    // Without a sound card: nullptr, after one line on `err` saying that the
    // program runs silent. `err` must outlive the system.
    static std::unique_ptr<AudioSystem> Start(const std::filesystem::path& dataFolder, std::ostream& err);
    // Ends the music thread and waits for it, then closes the sound card.
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Plays "SFX/<name>" to its end and returns once it has played out.
    // Nothing when sound effects are off, the name is empty, or the file is
    // missing, malformed or in a format that cannot be played.
    void PlaySfx(std::string_view name);

    void RequestTitleMusic() { music_->RequestTitleMusic(); }
    void RequestGameMusic() { music_->RequestGameMusic(); }
    void RequestEndMusic(bool won) { music_->RequestEndMusic(won); }

    // The player's switches: sound effects on or off; the music preference
    // (kAllMusic, kJinglesOnly, anything else none); the six songs.
    void SetSoundEnabled(bool enabled) { soundEnabled_ = enabled; }
    bool SoundEnabled() const { return soundEnabled_; }
    void SetMusicPreference(int preference) { music_->SetPreference(preference); }
    void SetSongEnabled(int index, bool enabled) { music_->SetSongEnabled(index, enabled); }
    // The music switches, or all of them, as the preferences keep them
    // (nonzero is on).
    void ApplyMusicSettings(int musicPreference, std::span<const int, kSongCount> songEnabled);
    void ApplySettings(int musicPreference, int soundEnabled, std::span<const int, kSongCount> songEnabled);
    // Music plays only while the program is the active application.
    void SetApplicationActive(bool active) { music_->SetApplicationActive(active); }
    // The music thread has its synthesiser loaded (it takes a moment after
    // start-up, and never comes without a SoundFont).
    bool MusicReady() const { return music_->Ready(); }

    // Frames the sound card has taken so far: where in the output a sound
    // starts.
    std::uint64_t FramesPlayed() const { return mixer_.FramesMixed(); }
    std::string DriverName() const { return device_->DriverName(); }

private:
    explicit AudioSystem(std::filesystem::path dataFolder);
    bool OpenDevice(std::string& error);

    std::filesystem::path dataFolder_;
    bool soundEnabled_ = true;
    Mixer mixer_;
    std::unique_ptr<platform::AudioDevice> device_;
    std::unique_ptr<MusicPlayer> music_;
};

}  // namespace quillon::audio
