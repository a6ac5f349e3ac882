// The mixer between the program and the sound card: two streams of stereo
// 16-bit frames at the device rate, summed with saturation. The effect
// stream holds one whole effect at a time (a new one replaces it); the music
// stream is a short queue that the music thread keeps filled. The device
// thread pulls the mix; the other threads only hand frames over.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace quillon::audio {

inline constexpr int kOutputChannels = 2;

class Mixer {
public:
    // `musicFrames` is how much music may wait in the queue: the time music
    // keeps playing when its thread is held up.
    explicit Mixer(int musicFrames);

    // Device thread: the next `frames` frames of the mix.
    void Mix(std::int16_t* out, int frames);
    // Frames handed to the device so far: the position in the output.
    std::uint64_t FramesMixed() const { return framesMixed_.load(std::memory_order_acquire); }

    // Starts `frames` (interleaved stereo) at once, cutting off any effect
    // still sounding.
    void StartEffect(std::vector<std::int16_t> frames);
    // Waits until the effect has been handed to the device to its last frame;
    // false, and the effect is stopped, when that takes longer than `limit`.
    bool WaitForEffect(std::chrono::milliseconds limit);
    void StopEffect();

    // Free room of the music queue, in frames.
    int MusicSpace() const;
    // Appends up to MusicSpace() frames; the rest is dropped.
    void QueueMusic(const std::int16_t* frames, int count);
    // Drops the queued music, so that what follows sounds at once.
    void ClearMusic();

private:
    void MixEffect(std::int16_t* out, int frames);
    void MixMusic(std::int16_t* out, int frames);

    mutable std::mutex mutex_;
    std::condition_variable effectDone_;
    std::vector<std::int16_t> effect_;
    std::size_t effectPosition_ = 0;  // in samples
    std::vector<std::int16_t> music_;  // ring of frames
    std::size_t musicHead_ = 0;        // first queued frame
    std::size_t musicQueued_ = 0;      // frames queued
    std::atomic<std::uint64_t> framesMixed_{0};
};

}  // namespace quillon::audio
