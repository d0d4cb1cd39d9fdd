/*
 * Tests the settings loader and the small parsers for numbers, text and time by calling them
 * directly, with no server running. The loader gets the shipped file, then the test settings with
 * one value broken at a time; a failure is an empty result plus an error text. The parsers are
 * probed at their edges, such as the largest 64-bit integer, malformed UTF-8 and the seconds
 * around midnight.
 */
#include "settings.h"

#include <gtest/gtest.h>

#include "clock.h"
#include "fields.h"
#include "server_fixture.h"

namespace opserver {
namespace {

TEST(Settings, ShippedFileLoads) {
  std::string error;
  auto settings = Settings::Load(OPSERVER_SETTINGS_FILE, &error);
  ASSERT_TRUE(settings) << error;
  EXPECT_EQ(settings->salt.size(), 3u);
  EXPECT_NE(settings->FindTask("6000"), nullptr);
  EXPECT_NE(settings->FindTask("6010"), nullptr);
  EXPECT_EQ(settings->newUserTier.taskCode, "8001");
  EXPECT_EQ(settings->newUserTier.cashAmount, 30);
  EXPECT_FALSE(settings->goods.empty());
  EXPECT_TRUE(settings->switchList.is_array());
  EXPECT_TRUE(settings->adConfig.is_object());
}

TEST(Settings, BadValuesAreNamedWithoutShowingTheSalt) {
  struct Case {
    const char* pointer;  // JSON pointer to change
    nlohmann::ordered_json value;
    const char* named;
  };
  // Duplicates count as bad too: task 1 takes the code 6000 that task 0 has, and good 2 takes id 1
  // from good 0.
  const Case cases[] = {
      {"/salt", "", "salt"},
      {"/salt", "a b", "salt"},
      {"/pageSize", 0, "pageSize"},
      {"/tasks/1/taskCode", "6000", "tasks[1].taskCode"},
      {"/withdraw/quick/0/taskCode", "8001", "8001"},
      {"/withdraw/normal/0/cashAmount", 0, "withdraw.normal[0].cashAmount"},
      {"/goods/2/id", 1, "goods[2].id"},
      {"/goods/0/price", "300", "goods[0].price"},
      {"/goods/0/onSale", "no", "goods[0].onSale"},
      {"/goodsPageSize", 101, "goodsPageSize"},
      {"/switchList", nlohmann::ordered_json::object(), "switchList"},
  };
  for (const auto& c : cases) {
    auto doc = nlohmann::ordered_json::parse(testing::kTestSettings);
    // Creates the key when it is absent, as for /goods/0/onSale and /goodsPageSize.
    doc[nlohmann::ordered_json::json_pointer(c.pointer)] = c.value;
    std::string error;
    EXPECT_FALSE(Settings::FromJson(doc, &error)) << c.pointer;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.pointer << ": " << error;
    EXPECT_EQ(error.find(testing::kTestSalt), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(Settings::Load("/nonexistent/settings.json", &error));
  EXPECT_FALSE(error.empty());
}

TEST(Fields, IntegersAreWholeDecimalTexts) {
  EXPECT_EQ(ParseInt("0"), 0);
  EXPECT_EQ(ParseInt("-12"), -12);
  EXPECT_EQ(ParseInt("9223372036854775807"), INT64_MAX);
  for (const char* bad : {"", "+1", " 1", "1 ", "1.5", "0x10", "12a", "9223372036854775808"})
    EXPECT_FALSE(ParseInt(bad)) << bad;
}

TEST(Fields, TextIsCleanUtf8WithinLength) {
  EXPECT_TRUE(CleanText("张三", 2));
  EXPECT_FALSE(CleanText("张三", 1));
  // Length counts characters: this is 9 characters but 23 bytes, so a byte count would break the
  // limit of 20.
  EXPECT_TRUE(CleanText("北京市朝阳区 1号", 20));
  // The last three are a cut-off sequence, an overlong slash and a surrogate.
  for (const char* bad : {"a\nb", "a\tb", "\x7f", "\xff", "\xe5\xbc", "\xc0\xaf", "\xed\xa0\x80"})
    EXPECT_FALSE(CleanText(bad, 100)) << bad;
}

TEST(Clock, CalendarUsesTheConfiguredOffset) {
  EXPECT_EQ(TimeText(0, 8), "1970-01-01 08:00:00");
  EXPECT_EQ(TimeText(-1, 0), "1969-12-31 23:59:59");
  // Days round down; plain C++ division of -1 by 86400 would give day 0.
  EXPECT_EQ(DayNumber(-1, 0), -1);
  // At UTC+8 the day turns at 16:00 UTC: 57600 + 28800 = 86400, the first second of day 1.
  EXPECT_EQ(DayNumber(16 * 3600 - 1, 8), 0);
  EXPECT_EQ(DayNumber(16 * 3600, 8), 1);
  EXPECT_EQ(TimeText(testing::kStartTime, 8), "2023-11-15 06:13:20");
}

}  // namespace
}  // namespace opserver
