#include "audio/audio_system.h"

#include <ostream>

#include "audio/effect_decoder.h"
#include "audio/wave_reader.h"
#include "platform/folders.h"

namespace quillon::audio {
namespace {

// About 23 ms: what the device asks for at a time, and so how long an effect
// may wait for its last frames to be taken.
constexpr int kDeviceFrames = 512;
// About 186 ms of music rendered ahead.
constexpr int kMusicQueueFrames = 4096;
// What an effect may take beyond its own length before the wait gives up
// (a device that has stopped taking frames).
constexpr std::chrono::milliseconds kEffectGrace{1000};

}  // namespace

std::unique_ptr<AudioSystem> AudioSystem::Start(const std::filesystem::path& dataFolder, std::ostream& err) {
    std::unique_ptr<AudioSystem> system(new AudioSystem(dataFolder));
    std::string error;
    if (!system->OpenDevice(error)) {
        err << "No sound device (" << error << "): the game runs without sound effects and music.\n";
        return nullptr;
    }
    system->music_ = std::make_unique<MusicPlayer>(system->mixer_, kOutputRate, dataFolder / "music",
                                                   FindSoundFont().value_or(std::filesystem::path()), err);
    return system;
}

AudioSystem::AudioSystem(std::filesystem::path dataFolder)
    : dataFolder_(std::move(dataFolder)), mixer_(kMusicQueueFrames) {}

// The music thread goes first (it hands frames to the mixer), then the
// device (it takes them); the mixer outlives both.
AudioSystem::~AudioSystem() {
    music_.reset();
    device_.reset();
}

bool AudioSystem::OpenDevice(std::string& error) {
    const platform::AudioFormat format{kOutputRate, kOutputChannels, kDeviceFrames};
    device_ = platform::AudioDevice::Open(
        format, [this](std::int16_t* samples, int frames) { mixer_.Mix(samples, frames); }, error);
    return device_ != nullptr;
}

void AudioSystem::PlaySfx(std::string_view name) {
    if (!soundEnabled_ || name.empty()) return;
    std::optional<WaveReader> wave = WaveReader::Open(platform::DataFile(dataFolder_, "SFX\\" + std::string(name)));
    if (!wave) return;
    std::optional<std::vector<std::int16_t>> frames = DecodeEffect(*wave, kOutputRate);
    if (!frames) return;
    const auto length = std::chrono::milliseconds(frames->size() / kOutputChannels * 1000 / kOutputRate);
    mixer_.StartEffect(std::move(*frames));
    mixer_.WaitForEffect(length + kEffectGrace);
}

void AudioSystem::ApplyMusicSettings(int musicPreference, std::span<const int, kSongCount> songEnabled) {
    SetMusicPreference(musicPreference);
    for (int i = 0; i < kSongCount; ++i) SetSongEnabled(i, songEnabled[static_cast<std::size_t>(i)] != 0);
}

void AudioSystem::ApplySettings(int musicPreference, int soundEnabled, std::span<const int, kSongCount> songEnabled) {
    SetSoundEnabled(soundEnabled != 0);
    ApplyMusicSettings(musicPreference, songEnabled);
}

}  // namespace quillon::audio
