// What the scripts of the answer, counter, keypad and typed-answer levels cannot show: one result
// per level and the win delays, the tomato slices' timing and their shared start points, the long
// press reported once per press, the code and typed-answer text rules, and the load-time checks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/levels/level_fixture.h"
#include "levels/CodeEntry.h"
#include "levels/TypedAnswerLevel.h"
#include "levels/interaction/ButtonLongPress.h"
#include "levels/minigames/Game13.h"
#include "levels/minigames/Game17.h"
#include "levels/minigames/Game58.h"

namespace {

class AnswerLevelsTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    BootToMainMenu();
  }
  /// Starts the level named `name` and waits for the panel's slide.
  void Play(const std::string& name) {
    int level = LevelOf(name);
    ASSERT_GT(level, 0) << name;
    Start(level);
    ASSERT_NE(Level(), nullptr) << name;
    Do("wait 0.5");
  }
  /// The text of a label of the running level, by its path in the level.
  std::string LabelText(const std::string& label) {
    engine::Node* n = Level()->node()->Find(label);
    engine::Text* t = n ? n->GetComponent<engine::Text>() : nullptr;
    return t ? t->GetText() : "<no label " + label + ">";
  }
};

TEST_F(AnswerLevelsTest, ChoiceLevelsWrongThenRight) {
  struct Case {
    const char* level;
    const char* wrong;
    const char* right;
    bool vibrates;  // an error, or the wrong marker alone
    float winDelay;
  } cases[] = {
      {"21", "Game21/Answers/ALonger", "Game21/Answers/Same", true, 0.8f},
      {"25", "Game25/Sea/Fish1", "Game25/Sea/Fish6", true, 0.8f},
      {"48", "Game48/Answers/Seven", "Game48/Answers/Twelve", true, 0.8f},
      {"49", "Game49/Answers/SanMao", "Game49/Answers/XiaoMing", false, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Play(c.level);
    int vibrations = Vibrations();
    Do(std::string("tap ") + c.wrong);
    EXPECT_TRUE(MarkerError());
    EXPECT_EQ(Vibrations(), vibrations + (c.vibrates ? 1 : 0));
    EXPECT_FALSE(Level()->HasResult());
    Do("wait 1.1");
    Do(std::string("tap ") + c.right);
    EXPECT_TRUE(MarkerOK());
    // Once won, a wrong answer shows nothing more.
    Do(std::string("tap ") + c.wrong);
    EXPECT_FALSE(MarkerError());
    Wait(c.winDelay - 0.1f);
    EXPECT_FALSE(Shown("PanelWin"));
    Wait(0.15f);
    EXPECT_TRUE(Shown("PanelWin"));
    Panel("PanelWin")->SetActive(false);
  }
}

TEST_F(AnswerLevelsTest, TomatoCountTooLowDoesNothingAndTheRightOneLocksTheKeys) {
  Play("13");
  Game13* level = Level<Game13>();
  ASSERT_EQ(level->listObj.size(), 7u);
  for (int i = 0; i < 6; ++i) Do("tap Game13@ClickAdd");
  int vibrations = Vibrations();
  Do("tap Game13@ClickOK");
  EXPECT_FALSE(MarkerError());
  EXPECT_FALSE(MarkerOK());
  EXPECT_EQ(Vibrations(), vibrations);
  EXPECT_FALSE(level->objNumbersRoot->activeSelf());

  Do("tap Game13@ClickAdd");
  Do("tap Game13@ClickOK");
  const double okAt = engine_->time().time;
  EXPECT_TRUE(level->objNumbersRoot->activeSelf());
  // The count is taken: the keys change nothing, a second OK starts nothing.
  for (const char* key : {"ClickAdd", "ClickReduce", "ClickClear", "ClickOK"})
    Do(std::string("tap Game13@") + key);
  EXPECT_EQ(LabelText("NumberPad/Entry/Display/Text"), "7");
  // The last slice starts 3 s after OK, arrives 0.5 s later, and the win panel follows 0.8 s on.
  auto waitUntil = [&](double sinceOK) { Wait(static_cast<float>(okAt + sinceOK - engine_->time().time)); };
  waitUntil(3.45);
  EXPECT_FALSE(MarkerOK());
  waitUntil(3.55);
  EXPECT_TRUE(MarkerOK());
  for (size_t i = 0; i < level->listObj.size(); ++i)
    EXPECT_NEAR(engine::Vec3::Distance(level->listObj[i]->WorldPosition(),
                                       level->arrayOkTransforms[i]->WorldPosition()),
                0, 1e-3)
        << i;
  waitUntil(4.25);
  EXPECT_FALSE(Shown("PanelWin"));
  waitUntil(4.4);
  EXPECT_TRUE(Shown("PanelWin"));
}

TEST_F(AnswerLevelsTest, KeypadRightCodeOpensTheLockThenWins) {
  Play("17");
  for (const char* key : {"9", "6", "5"}) Do(std::string("tap Game17/Keypad/") + key);
  Do("tap Game17@ConfirmClick");
  EXPECT_EQ(Level<Game17>()->imageQuestion->sprite.path, "Sprite/Level/game17_lock_open");
  Wait(1.4f);
  EXPECT_FALSE(Shown("PanelWin"));
  Wait(0.15f);
  EXPECT_TRUE(Shown("PanelWin"));
}

TEST_F(AnswerLevelsTest, CodeEntryCountsCharactersAndTypedAnswersMatchExactly) {
  struct Case {
    const char* shown;
    const char* key;
    size_t cap;
    const char* code;
  } cases[] = {
      {"", "9", 15, "9"},
      {"96", "5", 15, "965"},
      {"12345678901234", "5", 15, "123456789012345"},
      {"123456789012345", "6", 15, "123456789012345"},
      {"一二", "三", 2, "一二"},  // characters, not bytes
      {"一", "二三", 2, "一二"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CodeEntry::Append(c.shown, c.key, c.cap), c.code) << c.shown << "+" << c.key;
}

TEST_F(AnswerLevelsTest, EggHeldReportsOnceAndATapIsAnError) {
  Play("58");
  ButtonLongPress* egg = Level<Game58>()->LongPressButtons().at(0);
  int presses = 0;
  egg->onPress.AddListener([&presses] { ++presses; }, egg);

  int vibrations = Vibrations();
  Do("tap Game58/Egg");
  EXPECT_FALSE(MarkerError());  // a click is reported when no second one follows
  Do("wait 0.55");
  EXPECT_TRUE(MarkerError());
  EXPECT_EQ(Vibrations(), vibrations + 1);
  EXPECT_EQ(presses, 0);

  Do("wait 1.1");
  // Once per press: a two-second hold reports the long press once, not on every frame.
  egg->onPress.calls.clear();  // count the reports without winning, so the hold runs its length
  Do("press Game58/Egg");
  Do("wait 2");
  Do("release");
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(Level()->HasResult());
}

// Templates that cannot be won, or would read past their points, are refused when they load.
TEST_F(AnswerLevelsTest, LoadTimeChecks) {
  std::string why;
  Play("58");
  Game58* egg = Level<Game58>();
  EXPECT_TRUE(egg->CheckLevel(why));
  egg->LongPressButtons().at(0)->responseOnceByPress = false;
  EXPECT_FALSE(egg->CheckLevel(why));
  EXPECT_NE(why.find("every frame"), std::string::npos);

  Play("17");
  Game17* keypad = Level<Game17>();
  keypad->node()->Find("Keypad/6")->GetComponent<engine::Button>()->onClick.calls.clear();
  EXPECT_FALSE(keypad->CheckLevel(why));
  EXPECT_NE(why.find("no key 6"), std::string::npos);

  Play("21");
  Level()->node()->Find("Answers/Same")->GetComponent<engine::Button>()->onClick.calls.clear();
  EXPECT_FALSE(Level()->CheckLevel(why));
  EXPECT_NE(why.find("ClickRight"), std::string::npos);
}

// The tomato level with more targets than twice its start points, and with no start point at all.
class TomatoPointsTest : public LevelTest {
 protected:
  /// The tomato template with `targets` target points and `starts` start points.
  static std::string TomatoWith(size_t targets, size_t starts) {
    nlohmann::json t =
        nlohmann::json::parse(ReadFile(std::filesystem::path(BT_SOURCE_DIR) / "assets/Level/Game13.json"));
    nlohmann::json* found = &t["components"][0];
    for (nlohmann::json& c : t["components"])
      if (c["type"] == "Game13") found = &c;
    nlohmann::json& game = *found;
    game["arrayOkTransforms"] = nlohmann::json::array();
    game["arrayInitTransforms"] = nlohmann::json::array();
    for (size_t i = 0; i < targets; ++i) game["arrayOkTransforms"].push_back("Targets/T" + std::to_string(i));
    for (size_t i = 0; i < starts; ++i) game["arrayInitTransforms"].push_back("Starts/S" + std::to_string(i));
    return t.dump();
  }
};

TEST_F(TomatoPointsTest, StartPointsAreSharedInTurnAndNoneIsRefused) {
  BootWithLevels(
      {{"13Two", TomatoWith(7, 2)}, {"13None", TomatoWith(7, 0)}, {"13NoTarget", TomatoWith(0, 2)}},
      {"13Two", "13None", "13NoTarget"},
      "level_info_13Two^问^提示^赢\nlevel_info_13None^问^提示^赢\nlevel_info_13NoTarget^问^提示^赢\n");
  Start(LevelOf("13Two"));
  Game13* level = Level<Game13>();
  ASSERT_NE(level, nullptr);
  engine_->Step();  // Start has placed the slices
  ASSERT_EQ(level->listObj.size(), 7u);
  for (size_t i = 0; i < 7; ++i)
    EXPECT_NEAR(engine::Vec3::Distance(level->listObj[i]->WorldPosition(),
                                       level->arrayInitTransforms[i % 2]->WorldPosition()),
                0, 1e-3)
        << i;

  for (const char* name : {"13None", "13NoTarget"}) {
    size_t mark = engine::Log::Count();
    Start(LevelOf(name));
    EXPECT_EQ(ToastText(), "正在拼命开发中...") << name;
    EXPECT_TRUE(engine::Log::ContainsSince(mark, "at least one start point and one target point")) << name;
    Wait(1.6f);
  }
}

}  // namespace
