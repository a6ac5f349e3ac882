// The sound card: one output stream of signed 16-bit interleaved frames that
// the device pulls from a callback on its own thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace quillon::platform {

struct AudioFormat {
    int rate = 22050;
    int channels = 2;
    // Frames the device asks for at a time: the output latency.
    int bufferFrames = 512;
};

class AudioDevice {
public:
    // Fills `frames` frames of the device format at `samples`. Runs on the
    // device's thread, so it must not block for long.
    using Fill = std::function<void(std::int16_t* samples, int frames)>;

    // Starts the audio system, opens the default output in `format` (the
    // system converts when the card wants another) and starts pulling from
    // `fill`. nullptr with the reason when there is no output to open.
    static std::unique_ptr<AudioDevice> Open(const AudioFormat& format, Fill fill, std::string& error);
    // Stops the device; `fill` is not called any more once this returns.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    const AudioFormat& Format() const { return format_; }
    // The name of the audio driver in use ("pulseaudio", "alsa", "disk" ...).
    std::string DriverName() const;

private:
    AudioDevice(std::uint32_t id, AudioFormat format, std::unique_ptr<Fill> fill);
    std::uint32_t id_;
    AudioFormat format_;
    // Heap-held so that its address, given to the device thread, stays put.
    std::unique_ptr<Fill> fill_;
};

}  // namespace quillon::platform
