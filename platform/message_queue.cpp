/*
 * Merges posts from any thread, a pending quit, input that the MessageSource delivers through
 * PostMessage, and timers into one queue that its owner thread reads. FillReady puts a ready
 * message at the front of posted_, taking these in that order. The fetch methods then copy or pop
 * it, and when nothing is ready they wait in the source until the earliest timer.
 */
#include "platform/message_queue.h"

#include <algorithm>
#include <limits>

namespace quillon::platform {

MessageQueue::MessageQueue(MessageSource& source, const Clock& clock)
    : source_(source), clock_(clock), owner_(std::this_thread::get_id()) {}

void MessageQueue::PostMessage(const Msg& msg) {
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(msg);
    }
    // The owner posts only while it is not waiting, so only posts from other threads need to wake
    // it.
    if (std::this_thread::get_id() != owner_) source_.Wake();
}

void MessageQueue::PostQuitMessage(int exitCode) {
    {
        std::lock_guard lock(mutex_);
        quitCode_ = exitCode;
    }
    if (std::this_thread::get_id() != owner_) source_.Wake();
}

bool MessageQueue::FillReady() {
    {
        std::lock_guard lock(mutex_);
        if (!posted_.empty()) return true;
        // The quit waits until posted_ is empty, so earlier posts are delivered first.
        if (quitCode_) {
            posted_.push_back({WM_QUIT, static_cast<std::uintptr_t>(*quitCode_), 0});
            quitCode_.reset();
            return true;
        }
    }
    // The lock is released first because the source posts through PostMessage, which takes this
    // same non-recursive mutex.
    source_.PollInput(*this);
    std::lock_guard lock(mutex_);
    if (!posted_.empty()) return true;
    if (auto timer = TakeDueTimer()) {
        posted_.push_back(*timer);
        return true;
    }
    return false;
}

void MessageQueue::TakeFront(Msg& out, bool remove) {
    std::lock_guard lock(mutex_);
    out = posted_.front();
    if (remove) posted_.pop_front();
}

bool MessageQueue::GetMessage(Msg& out) {
    while (!FillReady()) source_.WaitInput(*this, MillisecondsToNextTimer());
    TakeFront(out, true);
    return out.message != WM_QUIT;
}

bool MessageQueue::TakeQueued(Msg& out) {
    if (!FillReady()) return false;
    TakeFront(out, true);
    return true;
}

bool MessageQueue::PeekMessage(Msg& out, bool remove) {
    if (!FillReady()) {
        // One zero-timeout wait lets the source produce input before the call reports nothing.
        source_.WaitInput(*this, 0);
        if (!FillReady()) return false;
    }
    TakeFront(out, remove);
    return true;
}

void MessageQueue::WaitMessage(int timeoutMs) {
    if (FillReady()) return;
    const int untilTimer = MillisecondsToNextTimer();
    int wait = timeoutMs;
    // Example: timeout 100 with a timer due in 30 waits 30; timeout -1 with no timers stays -1.
    if (wait < 0 || (untilTimer >= 0 && untilTimer < wait)) wait = untilTimer;
    source_.WaitInput(*this, wait);
}

void MessageQueue::SetTimer(std::uintptr_t id, std::uint32_t periodMs) {
    std::lock_guard lock(mutex_);
    timers_[id] = Timer{periodMs, clock_.Milliseconds() + periodMs};
}

void MessageQueue::KillTimer(std::uintptr_t id) {
    std::lock_guard lock(mutex_);
    timers_.erase(id);
}

// Called with the mutex held. The earliest due timer wins; equal times go by id.
std::optional<Msg> MessageQueue::TakeDueTimer() {
    const std::uint64_t now = clock_.Milliseconds();
    auto due = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        // Strict less-than keeps the lowest id among timers due at equal times.
        if (it->second.dueMs <= now && (due == timers_.end() || it->second.dueMs < due->second.dueMs)) due = it;
    }
    if (due == timers_.end()) return std::nullopt;
    // Rescheduled from now rather than from the old due time: period 100, due 1000 and fetched at
    // 1350 gives one WM_TIMER, with the next one due at 1450.
    due->second.dueMs = now + due->second.periodMs;
    return Msg{WM_TIMER, due->first, 0};
}

int MessageQueue::MillisecondsToNextTimer() const {
    std::lock_guard lock(mutex_);
    if (timers_.empty()) return -1;
    std::uint64_t next = std::numeric_limits<std::uint64_t>::max();
    for (const auto& [id, timer] : timers_) next = std::min(next, timer.dueMs);
    const std::uint64_t now = clock_.Milliseconds();
    // An overdue timer means no wait; long waits are capped at INT_MAX milliseconds.
    if (next <= now) return 0;
    return static_cast<int>(std::min<std::uint64_t>(next - now, std::numeric_limits<int>::max()));
}

}  // namespace quillon::platform
