/*
 * Turns Unix seconds into calendar days and text by adding a fixed hour offset and then treating
 * the sum as if it were UTC. TimeText takes its day from DayNumber, so both agree on where a day
 * begins.
 */
#include "clock.h"

#include <chrono>
#include <cstdio>

namespace opserver {

int64_t SystemNow() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t DayNumber(int64_t unixSeconds, int utcOffsetHours) {
  int64_t local = unixSeconds + int64_t{utcOffsetHours} * 3600;
  // Floor division so times before 1970 still land on the right day.
  return local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
}

std::string TimeText(int64_t unixSeconds, int utcOffsetHours) {
  using namespace std::chrono;
  int64_t local = unixSeconds + int64_t{utcOffsetHours} * 3600;
  int64_t day = DayNumber(unixSeconds, utcOffsetHours);
  // Stays within 0 to 86399 before 1970 too, because the day was floored: local -1 gives day -1
  // and second 86399, printed as 23:59:59.
  int64_t secondOfDay = local - day * 86400;
  year_month_day date{sys_days{days{day}}};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                static_cast<int>(secondOfDay % 60));
  return text;
}

}  // namespace opserver
