// The level catalogue's three data files: the level order, the level text lines and the grades,
// read from good and damaged texts (a damaged file logs and gives the safe outcome, never a crash).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "game/support/shell_fixture.h"
#include "levels/DataManager.h"
#include "shell/UserData.h"

namespace {

class LevelDataTest : public ShellTest {
 protected:
  void TearDown() override {
    DataManager::Instance().Init();  // the packed files again, for whoever runs next
    ShellTest::TearDown();
  }
  DataManager& data = DataManager::Instance();
};

TEST_F(LevelDataTest, TextLinesSkipCommentsAndKeepWholeLines) {
  data.LoadLanguage(
      "-- a comment ^ with ^ carets ^ x\n"
      "-level_info_x^q^h^w\n"
      "level_info_a^Question A^one hint^Won A\r\n"
      "\n"
      "level_info_b^Q^a@b@c^W^extra field");
  EXPECT_EQ(data.dicInfo.count("-- a comment "), 0u);
  EXPECT_EQ(data.dicInfo.count("-level_info_x"), 1u);  // a single "-" is an entry
  EXPECT_EQ(data.dicInfo.at("level_info_a"), "level_info_a^Question A^one hint^Won A\r");
  EXPECT_EQ(data.dicInfo.count(""), 1u);  // the empty line, under the empty key

  LevelInfo b = LevelInfo::ParseInfo(data.dicInfo.at("level_info_b"));
  EXPECT_EQ(b.key, "level_info_b");
  EXPECT_EQ(b.question, "Q");
  EXPECT_EQ(b.arrayHint, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(b.messageWin, "W");
  EXPECT_EQ(b.getHintMessage(), "1:a\n2:b\n3:c");
}

TEST_F(LevelDataTest, HintMessages) {
  struct Case {
    const char* line;
    const char* hint;
  } cases[] = {
      {"k^q^only one^w", "only one"},  // one hint: no number in front
      {"k^q^^w", ""},                  // an empty hints field: one empty hint
      {"k^q^A@B^w", "1:A\n2:B"},
      {"k^q^A@@C^w", "1:A\n2:\n3:C"},  // empty pieces count
  };
  for (const Case& c : cases) EXPECT_EQ(LevelInfo::ParseInfo(c.line).getHintMessage(), c.hint) << c.line;
  EXPECT_EQ(LevelInfo::ParseInfo("k^q^^w").arrayHint.size(), 1u);
}

TEST_F(LevelDataTest, ShortLineLogsAndLeavesMissingFieldsEmpty) {
  size_t mark = engine::Log::Count();
  LevelInfo info = LevelInfo::ParseInfo("level_info_7^Only a question");
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "level text line short: level_info_7"));
  EXPECT_EQ(info.question, "Only a question");
  EXPECT_EQ(info.arrayHint, std::vector<std::string>{""});
  EXPECT_EQ(info.messageWin, "");
}

TEST_F(LevelDataTest, DuplicateKeyKeepsTheFirstLineAndLogs) {
  size_t mark = engine::Log::Count();
  data.LoadLanguage("level_info_a^first^h^w\nlevel_info_a^second^h^w\n");
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "level text duplicate key: level_info_a"));
  EXPECT_EQ(LevelInfo::ParseInfo(data.dicInfo.at("level_info_a")).question, "first");
}

TEST_F(LevelDataTest, LevelNamesAndTextsByNumber) {
  data.LoadSort(
      R"({"norSort": ["3", "5", "nolines"], "trails": ["x"], "xmas": true, "sale": false, "markUrl": "u"})");
  data.LoadLanguage("level_info_3^Q3^h^W3\nlevel_info_5^Q5^h^W5\n");
  ASSERT_EQ(data.LevelCount(), 3);
  EXPECT_EQ(data.GetLevelPrefabName(1), "3");
  EXPECT_EQ(data.GetLevelPrefabName(3), "nolines");  // level N has a name
  EXPECT_EQ(data.GetLevelPrefabName(4), "未找到");   // level N + 1 has none
  EXPECT_EQ(data.GetLevelPrefabName(0), "未找到");
  EXPECT_EQ(data.GetLevelPrefabName(-5), "未找到");
  EXPECT_EQ(data.GetLevel(2)->question, "Q5");
  EXPECT_FALSE(data.GetLevel(4));

  size_t mark = engine::Log::Count();
  EXPECT_FALSE(data.GetLevel(3));  // a name without a text line
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "level text missing: level_info_nolines"));
}

TEST_F(LevelDataTest, DamagedFilesLogAndLeaveNothing) {
  size_t mark = engine::Log::Count();
  data.LoadSort("{\"norSort\": [\"3\",");  // cut off
  EXPECT_EQ(data.LevelCount(), 0);
  EXPECT_EQ(data.GetLevelPrefabName(1), "未找到");
  data.LoadSort(R"({"norSort": "3"})");  // wrong type
  EXPECT_EQ(data.LevelCount(), 0);
  data.LoadGrades("[{\"Grade\": \"1\"}, 7]");
  EXPECT_TRUE(data.GetAllGrades().empty());
  EXPECT_EQ(data.GetCurrentLevelGrade(), nullptr);  // no grade: no answer, no crash
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "解析错误"));
}

TEST_F(LevelDataTest, CurrentGradeByThreshold) {
  data.LoadGrades(R"([{"Grade": "1", "Name": "A", "LevelMin": "0"},
                      {"Grade": "2", "Name": "B", "LevelMin": 10},
                      {"Grade": "3", "Name": "C", "LevelMin": "30"}])");
  ASSERT_EQ(data.GetAllGrades().size(), 3u);
  EXPECT_EQ(data.GetAllGrades()[1].LevelMin, "10");  // a JSON integer reads as its text
  struct Case {
    int current;
    const char* grade;
  } cases[] = {{1, "1"}, {10, "1"}, {11, "2"}, {30, "2"}, {31, "3"}, {500, "3"}};
  for (const Case& c : cases) EXPECT_EQ(data.GradeForLevel(c.current)->Grade, c.grade) << c.current;

  data.LoadGrades(R"([{"Grade": "1", "LevelMin": "5"}, {"Grade": "2", "LevelMin": "9"}])");
  EXPECT_EQ(data.GradeForLevel(3)->Grade, "1");  // nothing qualifies: the first grade

  UserData::SetCurrentLevel(10);
  EXPECT_EQ(data.GetCurrentLevelGrade()->Grade, "2");
}

TEST_F(LevelDataTest, GradeValueThatIsNotANumber) {
  data.LoadGrades(R"([{"Grade": "1", "LevelMin": "0", "Chance": "0.75"},
                      {"Grade": "x2", "LevelMin": "ten", "Chance": "abc", "MaxMash": "12"}])");
  LevelGrade& good = data.GetAllGrades()[0];
  LevelGrade& bad = data.GetAllGrades()[1];
  size_t mark = engine::Log::Count();
  EXPECT_EQ(bad.GetGrade(), 0);
  EXPECT_EQ(bad.GetLevelMin(), 0);
  EXPECT_EQ(bad.GetChance(), 0);
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "LevelGrade value error: LevelMin \"ten\""));
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "LevelGrade value error: Chance \"abc\""));
  EXPECT_EQ(bad.GetMaxCash(), 12);
  // A grade whose threshold does not read is never reached.
  EXPECT_EQ(data.GradeForLevel(100)->Grade, "1");
  EXPECT_EQ(good.GetChance(), 0);  // 0.75 truncated toward zero
  good.Chance = "-2.9";
  EXPECT_EQ(good.GetChance(), -2);
}

TEST_F(LevelDataTest, HeroPictureFallsBackToDefaultAndIsCached) {
  data.LoadGrades(R"([{"Grade": "3", "LevelMin": "0"}, {"Grade": "977", "LevelMin": "1"}])");
  LevelGrade& own = data.GetAllGrades()[0];
  LevelGrade& missing = data.GetAllGrades()[1];
  EXPECT_EQ(own.GetSpriteLevelPath(), "Sprite/Lv/pic_lv3");
  EXPECT_EQ(own.LoadSprite().path, "Sprite/Lv/pic_lv3");
  EXPECT_EQ(missing.LoadSprite().path, "Sprite/Lv/pic_lv_default");
  missing.Grade = "3";  // cached: a later call does not look again
  EXPECT_EQ(missing.LoadSprite().path, "Sprite/Lv/pic_lv_default");
}

TEST_F(LevelDataTest, PackedFilesAreConsistent) {
  data.Init();
  ASSERT_GT(data.LevelCount(), 0);
  ASSERT_GE(data.GetAllGrades().size(), 1u);
  // Every level that has a template has its texts, and every grade reads and has a picture.
  int withTemplate = 0;
  for (int level = 1; level <= data.LevelCount(); ++level) {
    const std::string name = data.GetLevelPrefabName(level);
    std::string file = engine::Templates::ResourcePath("Level/Game" + name, ".json");
    if (!std::filesystem::exists(file)) continue;
    ++withTemplate;
    std::optional<LevelInfo> info = data.GetLevel(level);
    ASSERT_TRUE(info) << name;
    EXPECT_FALSE(info->question.empty()) << name;
    EXPECT_FALSE(info->messageWin.empty()) << name;
    EXPECT_FALSE(info->getHintMessage().empty()) << name;
  }
  EXPECT_GE(withTemplate, 4);
  int previous = -1;
  for (LevelGrade& g : data.GetAllGrades()) {
    ASSERT_TRUE(g.TryLevelMin()) << g.Grade;
    EXPECT_GT(*g.TryLevelMin(), previous) << g.Grade;  // ascending thresholds
    previous = *g.TryLevelMin();
    EXPECT_EQ(g.LoadSprite().path, g.GetSpriteLevelPath());
  }
}

}  // namespace
