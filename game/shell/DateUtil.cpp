/*
 * Turns Unix times into local calendar fields and text, and reads such text back. The texts for
 * "now" go from the wall clock through FromUnix, which applies the local time zone. In the other
 * direction the parser splits a text at the blank, then at "-" and ":", and checks each piece.
 * Differences are taken on plain calendar seconds, so a clock change between two texts is not
 * counted.
 */
#include "shell/DateUtil.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "shell/MyUtility.h"

namespace {

// Days from 1970-01-01 to the given civil date (Howard Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years start in March here, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  // Rounds down to a 400-year block for negative years too; plain division would round towards
  // zero.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 2024-01-05: y 2023, era 5, yoe 23, doy 310, doe 8710, which gives 730485 + 8710 - 719468 =
  // 19727 days.
  return era * 146097 + doe - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  // The month must be 1..12, as it indexes this table directly.
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

bool ReadPiece(const std::vector<std::string_view>& parts, size_t i, int lo, int hi, int& out) {
  if (i >= parts.size()) return false;
  std::string_view p = parts[i];
  int v = 0;
  auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), v);
  // The whole piece must be a number: "05" reads as 5, while "5x" and an empty piece fail. `out`
  // changes only on success.
  if (p.empty() || ec != std::errc() || end != p.data() + p.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

int64_t DateTime::TotalSeconds() const {
  return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateUtil::FromUnix(int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  // The C library counts years from 1900 and months from 0.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string DateUtil::Format(const DateTime& t) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buf;
}

std::string DateUtil::GetTodayDate() {
  DateTime t = FromUnix(engine::WallClock::Now());
  return std::to_string(t.year) + "/" + std::to_string(t.month) + "/" + std::to_string(t.day);
}

std::string DateUtil::GetNowFormat() { return Format(FromUnix(engine::WallClock::Now())); }

std::optional<DateTime> DateUtil::DateTimeSecondStringToDateTime(std::string_view dateStr) {
  // Without a blank the whole text is the date and the time part is empty, so all three time
  // pieces fail.
  size_t blank = dateStr.find(' ');
  std::string_view datePart = dateStr.substr(0, blank);
  std::string_view timePart =
      blank == std::string_view::npos ? std::string_view() : dateStr.substr(blank + 1);
  auto date = MyUtility::Split(datePart, '-');
  auto time = MyUtility::Split(timePart, ':');
  DateTime t;
  bool ok = true;
  // Keeps going after a failure, so one damaged text logs every bad piece.
  auto check = [&](bool read, const char* message) {
    if (!read) {
      engine::Log::Error(message, dateStr);
      ok = false;
    }
  };
  check(ReadPiece(date, 0, 1, 9999, t.year), "DateStringToDateTime year error:");
  check(ReadPiece(date, 1, 1, 12, t.month), "DateStringToDateTime month error:");
  check(ReadPiece(date, 2, 1, 31, t.day), "DateStringToDateTime day error:");
  check(ReadPiece(time, 0, 0, 23, t.hour), "DateStringToDateTime hour error:");
  check(ReadPiece(time, 1, 0, 59, t.minute), "DateStringToDateTime min error:");
  check(ReadPiece(time, 2, 0, 59, t.second), "DateStringToDateTime second error:");
  // Waits until year and month have been read: 2023-02-29 passes the 1..31 test and fails here,
  // against 28 days.
  if (ok && t.day > DaysInMonth(t.year, t.month)) check(false, "DateStringToDateTime day error:");
  if (!ok) return std::nullopt;
  return t;
}

int64_t DateUtil::SecondsDiff(std::string_view dateStart, std::string_view dateEnd) {
  auto start = DateTimeSecondStringToDateTime(dateStart);
  auto end = DateTimeSecondStringToDateTime(dateEnd);
  if (!start || !end) return 0;
  // From "2024-01-05 23:59:50" to "2024-01-06 00:00:10" this gives 20.
  return end->TotalSeconds() - start->TotalSeconds();
}
