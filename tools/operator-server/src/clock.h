// Wall-clock reading and the server's calendar (a fixed offset from UTC, no time-zone database).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace opserver {

/// Returns whole seconds since 1970-01-01 00:00:00 UTC; tests substitute their own.
using Clock = std::function<int64_t()>;

/// The real clock.
int64_t SystemNow();

/// Day number (days since 1970-01-01) of `unixSeconds` in the zone `utcOffsetHours` east of UTC.
int64_t DayNumber(int64_t unixSeconds, int utcOffsetHours);

/// "yyyy-MM-dd HH:mm:ss" of `unixSeconds` in the zone `utcOffsetHours` east of UTC.
std::string TimeText(int64_t unixSeconds, int utcOffsetHours);

}  // namespace opserver
