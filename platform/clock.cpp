/*
 * The real clock reads the system: calendar seconds from time(), and milliseconds from the steady
 * clock, which never runs backwards.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace quillon::platform {

std::int64_t RealClock::CalendarSeconds() const { return static_cast<std::int64_t>(std::time(nullptr)); }

std::uint64_t RealClock::Milliseconds() const {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void RealClock::Sleep(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Counts whole seconds only, so a start of 100 plus 1999 ms gives 101.
std::int64_t ScriptedClock::CalendarSeconds() const {
    return start_ + static_cast<std::int64_t>(ms_ / 1000);
}

}  // namespace quillon::platform
