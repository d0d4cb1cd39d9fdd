// The board record: grid arithmetic for 1-based and 0-based boards, the idiom check, and boards that
// are refused when they load.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "idiom/WordLevelInfo.h"

namespace {

// Tests the board record by itself, without a booted game: its coordinates, the check of four
// characters against the idiom list, and the JSON reader. Boards for the arithmetic come from this
// helper, which takes the coordinate lists and repeats one filler character for each x value; the
// other tests set fields directly or parse JSON. The reader returns an optional that is empty for
// a refused board, and the log then tells which rule refused it.
WordLevelInfo IdiomBoardOf(std::vector<int> posx, std::vector<int> posy) {
  WordLevelInfo info;
  info.posx = std::move(posx);
  info.posy = std::move(posy);
  // The count is read from info.posx because the parameter has already been moved from.
  info.word.assign(info.posx.size(), "字");
  return info;
}

TEST(WordLevelInfoTest, GridArithmeticFollowsTheBoardsIndexBase) {
  struct Case {
    std::vector<int> posx, posy;
    bool zero;
    int side, x0, y3;
  };
  // In the third row no coordinate is 0, so one is subtracted: x goes from 2 to 1, the last y from
  // 3 to 2, and the side is the largest raw value, 5. In the 0-based row the largest value is 3,
  // so the side is 3 + 1 = 4.
  const Case cases[] = {
      {{1, 1, 1, 1}, {1, 2, 3, 4}, false, 4, 0, 3},  // 1-based: shifted down by one
      {{0, 0, 0, 0}, {0, 1, 2, 3}, true, 4, 0, 3},   // 0-based: used unchanged
      {{2, 3, 4, 5}, {3, 3, 3, 3}, false, 5, 1, 2},  // a column, 1-based
  };
  for (const Case& c : cases) {
    WordLevelInfo info = IdiomBoardOf(c.posx, c.posy);
    SCOPED_TRACE(info.toJsonString());
    EXPECT_EQ(info.HasZeorIndex(), c.zero);
    EXPECT_EQ(info.GetMaxRowColumn(), c.side);
    EXPECT_EQ(info.GetPosX(0), c.x0);
    EXPECT_EQ(info.GetPosY(3), c.y3);
  }
  WordLevelInfo empty;
  EXPECT_EQ(empty.GetMaxRow(), -1);
  EXPECT_EQ(empty.GetMaxColumn(), -1);
  EXPECT_EQ(empty.GetPosX(0), -1);  // outside the board: no coordinate
  WordLevelInfo one = IdiomBoardOf({1, 1, 1, 1}, {1, 2, 3, 4});
  // Four cells have the indexes 0 to 3, so 4 is the first one past the end.
  EXPECT_EQ(one.GetPosY(4), -1);
  EXPECT_EQ(one.GetPosX(-1), -1);
}

TEST(WordLevelInfoTest, CheckAnswerNeedsFourCharactersOfAnIdiom) {
  WordLevelInfo info;
  info.idiom = {"一马当先", "马到成功"};
  // A gap leaves the answer undecided instead of wrong, so a half-filled idiom is not reported as
  // an error.
  EXPECT_EQ(info.CheckAnswer("", "马", "当", "先"), WordCheckState::UNSURE);
  EXPECT_EQ(info.CheckAnswer("一", "马", "当", "先"), WordCheckState::OK);
  EXPECT_EQ(info.CheckAnswer("马", "到", "成", "功"), WordCheckState::OK);
  EXPECT_EQ(info.CheckAnswer("一", "马", "上", "先"), WordCheckState::ERROR);
  // Characters, not bytes: two Chinese characters are six bytes but still too few.
  EXPECT_EQ(info.CheckAnswer("一马", "", "", ""), WordCheckState::UNSURE);
  // No answer cells were set on this board, so index 0 is not one.
  EXPECT_TRUE(info.IsAnswer(0) == false);
}

TEST(WordLevelInfoTest, ReadsAndWritesTheSameKeys) {
  const std::string json =
      R"({"id":7,"word":["一","马","当","先"],"barrier":[1],"idiom":["一马当先"],"posx":[1,1,1,1],)"
      R"("posy":[1,2,3,4],"answer":[2]})";
  std::optional<WordLevelInfo> info = WordLevelInfo::JsonToObject(json);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->id, 7);
  // The answer list holds 0-based cell indexes, so 2 means the third cell, 当.
  EXPECT_TRUE(info->IsAnswer(2));
  EXPECT_FALSE(info->IsAnswer(1));
  std::optional<WordLevelInfo> again = WordLevelInfo::JsonToObject(info->toJsonString());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->toJsonString(), info->toJsonString());
  // A key lost in writing would be missing from both texts, which would still be equal, so word
  // and barrier are compared directly.
  EXPECT_EQ(again->word, info->word);
  EXPECT_EQ(again->barrier, std::vector<int>{1});
}

TEST(WordLevelInfoTest, BoardsThatCannotBePlayedAreLoadErrorsWithALogLine) {
  struct Case {
    const char* what;
    const char* json;
    const char* log;
  };
  // word, posx and posy need one entry per cell: two characters with one x, or with three y
  // values, are refused. In the last row the single cell has index 0, so an answer of 1 is just
  // past the end.
  const Case cases[] = {
      {"not JSON", "{word:", "解析错误"},
      {"a member of the wrong type", R"({"word":"一马当先"})", "解析错误"},
      {"no cells", R"({"id":3,"word":[],"posx":[],"posy":[],"idiom":["一马当先"]})",
       "WordLevelInfo empty board"},
      {"fewer rows than characters", R"({"word":["一","马"],"posx":[1],"posy":[1,2]})",
       "WordLevelInfo lengths differ"},
      {"more columns than characters", R"({"word":["一","马"],"posx":[1,1],"posy":[1,2,3]})",
       "WordLevelInfo lengths differ"},
      {"an answer outside the cells", R"({"word":["一"],"posx":[1],"posy":[1],"answer":[1]})",
       "WordLevelInfo answer outside the board"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken anew for each case, because neighbouring cases expect the same text and an earlier
    // line would otherwise satisfy the check.
    const size_t mark = engine::Log::Count();
    EXPECT_FALSE(WordLevelInfo::JsonToObject(c.json));
    EXPECT_TRUE(engine::Log::ContainsSince(mark, c.log));
  }
}

}  // namespace
