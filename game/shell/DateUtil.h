// Local date-time texts: today's date, "yyyy-MM-dd HH:mm:ss" now, reading such a text back and the
// seconds between two of them. "Now" is the engine's wall clock in local time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A local calendar date and time of day.
struct DateTime {
  int year = 1;    ///< four-digit year
  int month = 1;   ///< 1..12
  int day = 1;     ///< 1..31
  int hour = 0;    ///< 0..23
  int minute = 0;  ///< 0..59
  int second = 0;  ///< 0..59
  /// Calendar seconds from 1970-01-01 00:00:00 to this date-time (no time zone or DST applied).
  int64_t TotalSeconds() const;
  bool operator==(const DateTime&) const = default;
};

class DateUtil {
 public:
  /// Today's local date in the short form of the Chinese culture, "yyyy/M/d" (2024/1/5); the day
  /// counters of the store use it in their keys.
  static std::string GetTodayDate();
  /// Now as local "yyyy-MM-dd HH:mm:ss".
  static std::string GetNowFormat();
  /// The local date-time of the Unix time `unixSeconds`.
  static DateTime FromUnix(int64_t unixSeconds);
  /// "yyyy-MM-dd HH:mm:ss" of `t`.
  static std::string Format(const DateTime& t);
  /// Reads "yyyy-MM-dd HH:mm:ss". Each piece that does not read (or is out of range) logs
  /// "DateStringToDateTime <piece> error:" with the whole text; the result is then none.
  static std::optional<DateTime> DateTimeSecondStringToDateTime(std::string_view dateStr);
  /// Whole seconds from `dateStart` to `dateEnd` (negative when the end is earlier); 0 when either
  /// text does not read, so damaged data counts as no time passed.
  static int64_t SecondsDiff(std::string_view dateStart, std::string_view dateEnd);
};
