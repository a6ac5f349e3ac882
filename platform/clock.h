// Time as the program sees it: calendar seconds (game clock, deal seeds) and a
// monotonic millisecond count (timers, pauses). The real clock reads the
// system; the scripted clock moves only when a driver script says so.
#pragma once

#include <cstdint>

namespace quillon::platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t CalendarSeconds() const = 0;
    virtual std::uint64_t Milliseconds() const = 0;
    // Blocks for the given time; the scripted clock just moves forward.
    virtual void Sleep(std::uint32_t ms) = 0;
};

class RealClock final : public Clock {
public:
    std::int64_t CalendarSeconds() const override;
    std::uint64_t Milliseconds() const override;
    void Sleep(std::uint32_t ms) override;
};

// Starts at calendar second `startSeconds` and millisecond 0. Calendar seconds
// follow the milliseconds, so advancing 0.5 s twice moves them by one.
class ScriptedClock final : public Clock {
public:
    explicit ScriptedClock(std::int64_t startSeconds) : start_(startSeconds) {}
    std::int64_t CalendarSeconds() const override;
    std::uint64_t Milliseconds() const override { return ms_; }
    void Sleep(std::uint32_t ms) override { Advance(ms); }
    void Advance(std::uint64_t ms) { ms_ += ms; }

private:
    std::int64_t start_;
    std::uint64_t ms_ = 0;
};

}  // namespace quillon::platform
