// Calendar time in whole seconds, behind an interface so that tests and the
// driver can script it.
#pragma once

#include <cstdint>

namespace quillon {

class CalendarClock {
public:
    virtual ~CalendarClock() = default;
    virtual std::int64_t NowSeconds() const = 0;
};

class SystemCalendarClock final : public CalendarClock {
public:
    std::int64_t NowSeconds() const override;
};

}  // namespace quillon
