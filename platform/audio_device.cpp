#include "platform/audio_device.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <optional>

namespace quillon::platform {
namespace {

// The system's sound library writes its own lines to standard error while it
// looks for a card that is not there; the caller reports the failure in one
// line of its own. While this lives, standard error goes nowhere.
class QuietStandardError {
public:
    QuietStandardError() : saved_(dup(STDERR_FILENO)) {
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0) close(nowhere);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
};

void FillFromDevice(void* userdata, Uint8* stream, int bytes) {
    auto& fill = *static_cast<AudioDevice::Fill*>(userdata);
    const int frameBytes = static_cast<int>(sizeof(std::int16_t)) * 2;
    fill(reinterpret_cast<std::int16_t*>(stream), bytes / frameBytes);
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(const AudioFormat& format, Fill fill, std::string& error) {
    if (format.channels != 2) {
        error = "only stereo output is supported";
        return nullptr;
    }
    std::optional<QuietStandardError> quiet(std::in_place);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    auto heldFill = std::make_unique<Fill>(std::move(fill));
    SDL_AudioSpec wanted{};
    wanted.freq = format.rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(format.channels);
    wanted.samples = static_cast<Uint16>(format.bufferFrames);
    wanted.callback = FillFromDevice;
    wanted.userdata = heldFill.get();
    SDL_AudioSpec obtained{};
    // No changes allowed: the system converts to whatever the card needs.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    quiet.reset();
    if (id == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<AudioDevice> device(new AudioDevice(id, format, std::move(heldFill)));
    device->format_.bufferFrames = obtained.samples;
    SDL_PauseAudioDevice(id, 0);
    return device;
}

AudioDevice::AudioDevice(std::uint32_t id, AudioFormat format, std::unique_ptr<Fill> fill)
    : id_(id), format_(format), fill_(std::move(fill)) {}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string AudioDevice::DriverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name != nullptr ? name : "";
}

}  // namespace quillon::platform
