// ColorUtil, LogUtility and MyRandom.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/log.h"
#include "game/support/shell_fixture.h"
#include "shell/ColorUtil.h"
#include "shell/LogUtility.h"
#include "shell/MyHashObject.h"
#include "shell/MyRandom.h"

namespace {

TEST(ColorUtilTest, EightHexDigits) {
  engine::Color yellow = ColorUtil::HexToColor("FFE600FF");
  EXPECT_FLOAT_EQ(yellow.r, 1);
  // The digits are read in pairs as red, green, blue and alpha: E6 is 14 * 16 + 6 = 230.
  EXPECT_FLOAT_EQ(yellow.g, 230 / 255.0f);
  EXPECT_FLOAT_EQ(yellow.b, 0);
  EXPECT_FLOAT_EQ(yellow.a, 1);
  // A leading # is accepted, and the last pair is alpha: hex 80 is 128.
  EXPECT_FLOAT_EQ(ColorUtil::HexToColor("#00000080").a, 128 / 255.0f);
  // Too short, not hexadecimal, empty and too long: each logs an error and falls back to opaque
  // white.
  for (const char* bad : {"FFE600", "GGE600FF", "", "FFE600FF00"}) {
    size_t mark = engine::Log::Count();
    EXPECT_EQ(ColorUtil::HexToColor(bad), (engine::Color{1, 1, 1, 1})) << bad;
    EXPECT_TRUE(engine::Log::ContainsSince(mark, "HexToColor error:")) << bad;
  }
}

TEST(LogUtilityTest, OneEntryPerDictionary) {
  size_t mark = engine::Log::Count();
  LogUtility::print(LogUtility::TextMap{{"a", "1"}, {"b", "2"}});
  // An empty dictionary logs nothing, which is why four print calls leave three entries.
  LogUtility::print(LogUtility::TextMap{});
  LogUtility::print(std::map<std::string, int>{{"n", 5}});
  const uint8_t bytes[] = {'h', 'i'};
  LogUtility::print(std::span<const uint8_t>(bytes));
  auto lines = engine::Log::Since(mark);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("a:1\nb:2\n"), std::string::npos);
  EXPECT_NE(lines[1].find("n:5\n"), std::string::npos);
  EXPECT_NE(lines[2].find("print byte[]: hi"), std::string::npos);
}

class MyRandomTest : public ShellTest {};

TEST_F(MyRandomTest, ShuffledCopyKeepsTheElements) {
  MyRandom<int> r({1, 2, 3, 4, 5, 6});
  std::vector<int> out = r.GetDisruptedItems();
  EXPECT_EQ(r.GetItems(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // Sorting the shuffled copy shows that no element was lost or doubled, whatever the order was.
  std::sort(out.begin(), out.end());
  EXPECT_EQ(out, r.GetItems());
  bool moved = false;
  // A fair shuffle of six different items returns the original order once in 720 times, so one
  // unchanged result proves nothing; up to twenty tries are allowed.
  for (int i = 0; i < 20 && !moved; ++i) moved = r.GetDisruptedItemsList() != r.GetItems();
  EXPECT_TRUE(moved);
  EXPECT_EQ(MyRandom<int>({9}).GetDisruptedItems(), std::vector<int>{9});
  EXPECT_TRUE(MyRandom<int>({}).GetDisruptedItems().empty());
  MyHashObject pair("k", "v");
  EXPECT_EQ(pair.Key + pair.Value, "kv");
}

}  // namespace
