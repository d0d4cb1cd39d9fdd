/*
 * Checks how DateUtil reads, subtracts and prints dates. Pairs of texts go through SecondsDiff,
 * which gives end minus start in seconds. Text that cannot be read must log which field failed and
 * turn the difference into 0. The clock test fixes the engine's wall clock and compares the
 * printed time with the C library's answer for the same instant.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/support/shell_fixture.h"
#include "shell/DateUtil.h"

namespace {

class DateUtilTest : public ShellTest {};

TEST_F(DateUtilTest, SecondsBetweenTwoTexts) {
  struct Case {
    const char* start;
    const char* end;
    int64_t seconds;
  };
  // Swapping the first pair turns 630 into -630, so the sign carries the order. The last row shows
  // that fields need no zero padding.
  for (const Case& c : {Case{"2022-01-10 12:00:00", "2022-01-10 12:10:30", 630},
                        Case{"2022-01-10 12:10:30", "2022-01-10 12:00:00", -630},
                        Case{"2023-12-31 23:59:59", "2024-01-01 00:00:00", 1},
                        Case{"2024-02-28 00:00:00", "2024-03-01 00:00:00", 2 * 86400},  // leap day
                        Case{"2023-02-28 00:00:00", "2023-03-01 00:00:00", 86400},
                        Case{"2022-1-5 3:4:5", "2022-01-05 03:04:06", 1}})
    EXPECT_EQ(DateUtil::SecondsDiff(c.start, c.end), c.seconds) << c.start << " -> " << c.end;
}

TEST_F(DateUtilTest, UnreadableTextCountsAsNoTimePassed) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case& c : {Case{"", "DateStringToDateTime year error:"},
                        Case{"2022-13-10 12:00:00", "DateStringToDateTime month error:"},
                        Case{"2022-02-30 12:00:00", "DateStringToDateTime day error:"},
                        Case{"2022-01-10", "DateStringToDateTime hour error:"},
                        Case{"2022-01-10 12:xx:00", "DateStringToDateTime min error:"},
                        Case{"2022-01-10 12:00:0a", "DateStringToDateTime second error:"},
                        Case{"2022/01/10 12:00:00", "DateStringToDateTime month error:"}}) {
    // Taken anew for each case, so a line logged by an earlier case cannot satisfy this one.
    size_t mark = engine::Log::Count();
    EXPECT_FALSE(DateUtil::DateTimeSecondStringToDateTime(c.text).has_value()) << c.text;
    // Empty text is logged as the bare message, without a trailing space.
    std::string line = *c.text ? std::string(c.message) + " " + c.text : c.message;
    EXPECT_TRUE(engine::Log::ContainsSince(mark, line)) << c.text;
    // Either side being unreadable gives 0, the same result as two equal times.
    EXPECT_EQ(DateUtil::SecondsDiff(c.text, "2022-01-10 12:00:00"), 0) << c.text;
    EXPECT_EQ(DateUtil::SecondsDiff("2022-01-10 12:00:00", c.text), 0) << c.text;
  }
}

TEST_F(DateUtilTest, NowFollowsTheWallClockInLocalTime) {
  engine::WallClock::SetFixed(1641816000);
  std::time_t t = 1641816000;
  std::tm tm{};
  // The expected text is built in the machine's own time zone, so the test holds in any zone.
  localtime_r(&t, &tm);
  char expected[32];
  std::strftime(expected, sizeof expected, "%Y-%m-%d %H:%M:%S", &tm);
  EXPECT_EQ(DateUtil::GetNowFormat(), expected);
  // Month and day are not padded: 10 January 2022 reads "2022/1/10".
  EXPECT_EQ(DateUtil::GetTodayDate(), std::to_string(tm.tm_year + 1900) + "/" +
                                          std::to_string(tm.tm_mon + 1) + "/" + std::to_string(tm.tm_mday));
  std::string before = DateUtil::GetNowFormat();
  engine::WallClock::Advance(90);
  EXPECT_EQ(DateUtil::SecondsDiff(before, DateUtil::GetNowFormat()), 90);
}

}  // namespace
