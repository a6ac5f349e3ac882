/*
 * Sums one effect buffer and a ring buffer of music into each block the device asks for. Other
 * threads replace the effect or append music under the shared mutex. Mix takes the same mutex,
 * adds the effect and then the music onto a zeroed block, and wakes WaitForEffect when that block
 * finished the effect.
 */
#include "audio/mixer.h"

#include <algorithm>
#include <limits>

namespace quillon::audio {
namespace {

void AddSaturated(std::int16_t& target, int value) {
    constexpr int kLow = std::numeric_limits<std::int16_t>::min();
    constexpr int kHigh = std::numeric_limits<std::int16_t>::max();
    // Summed as int so the clamp sees the overflow: 30000 plus 10000 gives 32767.
    target = static_cast<std::int16_t>(std::clamp(target + value, kLow, kHigh));
}

}  // namespace

// At least one frame, so the ring capacity used as a modulus is never zero.
Mixer::Mixer(int musicFrames) : music_(static_cast<std::size_t>(std::max(musicFrames, 1)) * kOutputChannels) {}

void Mixer::Mix(std::int16_t* out, int frames) {
    // Zeroed first because both streams are added onto the block.
    std::fill_n(out, static_cast<std::size_t>(frames) * kOutputChannels, std::int16_t{0});
    bool effectEnded = false;
    {
        std::lock_guard lock(mutex_);
        // Checked before and after mixing, so only the block in which the effect runs out
        // notifies.
        const bool hadEffect = effectPosition_ < effect_.size();
        MixEffect(out, frames);
        MixMusic(out, frames);
        effectEnded = hadEffect && effectPosition_ >= effect_.size();
    }
    framesMixed_.fetch_add(static_cast<std::uint64_t>(frames), std::memory_order_release);
    // Notified after the lock is released, so the woken waiter can take the mutex at once.
    if (effectEnded) effectDone_.notify_all();
}

void Mixer::MixEffect(std::int16_t* out, int frames) {
    const std::size_t samples =
        std::min(static_cast<std::size_t>(frames) * kOutputChannels, effect_.size() - effectPosition_);
    for (std::size_t i = 0; i < samples; ++i) AddSaturated(out[i], effect_[effectPosition_ + i]);
    effectPosition_ += samples;
}

void Mixer::MixMusic(std::int16_t* out, int frames) {
    const std::size_t capacity = music_.size() / kOutputChannels;
    const std::size_t count = std::min(static_cast<std::size_t>(frames), musicQueued_);
    for (std::size_t f = 0; f < count; ++f) {
        // Reads wrap around the ring: with capacity 4, head 3 and two frames, frames 3 and 0 are
        // read and the head becomes 1.
        const std::size_t from = ((musicHead_ + f) % capacity) * kOutputChannels;
        for (int c = 0; c < kOutputChannels; ++c) AddSaturated(out[f * kOutputChannels + c], music_[from + c]);
    }
    musicHead_ = (musicHead_ + count) % capacity;
    musicQueued_ -= count;
}

void Mixer::StartEffect(std::vector<std::int16_t> frames) {
    std::lock_guard lock(mutex_);
    effect_ = std::move(frames);
    effectPosition_ = 0;
}

bool Mixer::WaitForEffect(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    if (effectDone_.wait_for(lock, limit, [this] { return effectPosition_ >= effect_.size(); })) return true;
    // On timeout the effect is marked played out, so Mix stops adding it.
    effectPosition_ = effect_.size();
    return false;
}

void Mixer::StopEffect() {
    std::lock_guard lock(mutex_);
    effectPosition_ = effect_.size();
}

int Mixer::MusicSpace() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(music_.size() / kOutputChannels - musicQueued_);
}

void Mixer::QueueMusic(const std::int16_t* frames, int count) {
    std::lock_guard lock(mutex_);
    const std::size_t capacity = music_.size() / kOutputChannels;
    // A negative count takes nothing. New frames go after the queued ones.
    const std::size_t accepted = std::min(static_cast<std::size_t>(std::max(count, 0)), capacity - musicQueued_);
    for (std::size_t f = 0; f < accepted; ++f) {
        const std::size_t to = ((musicHead_ + musicQueued_ + f) % capacity) * kOutputChannels;
        for (int c = 0; c < kOutputChannels; ++c) music_[to + c] = frames[f * kOutputChannels + c];
    }
    musicQueued_ += accepted;
}

void Mixer::ClearMusic() {
    std::lock_guard lock(mutex_);
    musicQueued_ = 0;
}

}  // namespace quillon::audio
