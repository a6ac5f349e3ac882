// The program's message queue: posted messages, input from a source (SDL
// events or a driver script) and timers, fetched in that order. Fetching
// blocks in the source until input, a post from another thread or the next
// timer; it never spins.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/clock.h"
#include "platform/messages.h"

namespace quillon::platform {

class MessageQueue;

class MessageSource {
public:
    virtual ~MessageSource() = default;
    // Posts the input that is ready now, without waiting.
    virtual void PollInput(MessageQueue& queue) = 0;
    // Waits at most timeoutMs (negative: without limit) for input and posts it.
    // Returns early when Wake() is called.
    virtual void WaitInput(MessageQueue& queue, int timeoutMs) = 0;
    // Makes a WaitInput in progress return; callable from any thread.
    virtual void Wake() = 0;
    // Key states by set-1 scan code (0 asks whether any key is down), and Caps Lock.
    virtual bool IsKeyDown(int scanCode) const = 0;
    virtual bool IsCapsLockOn() const = 0;
};

class MessageQueue {
public:
    MessageQueue(MessageSource& source, const Clock& clock);

    // Both thread-safe; they wake the owner thread when it waits.
    void PostMessage(const Msg& msg);
    void PostQuitMessage(int exitCode);

    // Removes the next message, waiting for one. False when it is WM_QUIT
    // (its wParam is the exit code).
    bool GetMessage(Msg& out);
    // Takes (or only looks at) the next message if one is ready; never blocks.
    bool PeekMessage(Msg& out, bool remove = true);
    // Takes the next message only from what is already there: posted
    // messages, the input the source holds now, due timers. Unlike
    // PeekMessage it never lets the source wait, so a scripted source does
    // not run its next line; draining a queue with it ends.
    bool TakeQueued(Msg& out);
    // Waits until a message is ready or timeoutMs passed (negative: no limit).
    void WaitMessage(int timeoutMs);

    // Timer `id` posts WM_TIMER (wParam = id) every `periodMs`. Setting an
    // existing id restarts it. A late timer posts once, not once per period
    // missed.
    void SetTimer(std::uintptr_t id, std::uint32_t periodMs);
    void KillTimer(std::uintptr_t id);

    MessageSource& Source() { return source_; }

private:
    struct Timer {
        std::uint32_t periodMs;
        std::uint64_t dueMs;
    };

    bool FillReady();
    void TakeFront(Msg& out, bool remove);
    std::optional<Msg> TakeDueTimer();
    int MillisecondsToNextTimer() const;

    MessageSource& source_;
    const Clock& clock_;
    const std::thread::id owner_;
    mutable std::mutex mutex_;
    std::deque<Msg> posted_;
    std::optional<int> quitCode_;
    std::map<std::uintptr_t, Timer> timers_;
};

}  // namespace quillon::platform
