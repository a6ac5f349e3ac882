/*
 * Reads the real calendar time through the C library, in whole seconds.
 */
#include "engine/clock.h"

#include <ctime>

namespace quillon {

std::int64_t SystemCalendarClock::NowSeconds() const {
    return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace quillon
