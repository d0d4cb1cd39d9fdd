// Every level of the order that has a template is loaded and its solution script played to the win
// panel; then the wrong paths of the first levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/automation/script_driver.h"
#include "engine/core/log.h"
#include "game/levels/level_fixture.h"
#include "levels/UIPanelWin.h"
#include "levels/minigames/Game10.h"
#include "levels/minigames/Game3.h"
#include "shell/UserData.h"

namespace {

namespace fs = std::filesystem;

class LevelSolutionsTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    BootToMainMenu();
  }
};

// Walks the whole order in one boot, so each round must leave the panels ready for the next.
TEST_F(LevelSolutionsTest, EveryLevelWithATemplateIsWonByItsSolution) {
  DataManager& data = DataManager::Instance();
  int played = 0;
  for (int level = 1; level <= data.LevelCount(); ++level) {
    const std::string name = data.GetLevelPrefabName(level);
    // A name in the order may have no template yet and is skipped. A template without a solution
    // script, however, fails the test.
    if (!fs::exists(engine::Templates::ResourcePath("Level/Game" + name, ".json"))) continue;
    SCOPED_TRACE("level " + std::to_string(level) + " Game" + name);
    fs::path solution = fs::path(BT_SOURCE_DIR) / "assets/Level/Solutions" / ("Game" + name + ".txt");
    ASSERT_TRUE(fs::exists(solution)) << "no solution " << solution;

    // The counter moves on only when the newest level is won, so it is set to this level to make
    // level + 1 the expected value below.
    UserData::SetCurrentLevel(level);
    Start(level);
    ASSERT_NE(Level(), nullptr);
    ASSERT_EQ(Level()->node()->name(), "Game" + name);
    Do("wait 0.5");  // the panel has slid in
    ASSERT_TRUE(driver_->RunFile(solution.string())) << driver_->error();
    ASSERT_TRUE(Shown("PanelWin"));
    EXPECT_EQ(Panel("PanelWin")->GetComponent<UIPanelWin>()->textWinTalk->GetText(),
              Level()->levelInfo.messageWin);
    EXPECT_EQ(UserData::GetCurrentLevel(), level + 1);
    // Hidden by hand, or the next round's Shown("PanelWin") would be met by this round's panel.
    Panel("PanelWin")->SetActive(false);
    ++played;
  }
  // Keeps the test from passing with nothing played, for example if the template path stopped
  // matching and every level was skipped.
  EXPECT_GE(played, 4);
}

TEST_F(LevelSolutionsTest, MainMenuStartPlaysTheCurrentLevel) {
  UserData::SetCurrentLevel(LevelOf("10"));
  Do("tap @ClickStartGame");
  Do("wait 1");
  EXPECT_TRUE(Shown("PanelGame"));
  // Level<T>() gives null for a mini-game of another class, so this also checks which kind is
  // running.
  ASSERT_NE(Level<Game10>(), nullptr);
  EXPECT_EQ(Game()->curLevel, LevelOf("10"));
}

TEST_F(LevelSolutionsTest, SunDraggedToEitherEdgeWinsWhereverItIsHeld) {
  struct Case {
    const char* grab;  // offset of the finger from the sun's centre
    float edgeX;       // where the finger lets go
  };
  const Case cases[] = {{"0 0", 719}, {"-90 0", 719}, {"90 0", 719}, {"0 90", 719},
                        {"0 0", 1},   {"90 0", 1},    {"-90 0", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.grab) + " to " + std::to_string(c.edgeX));
    Start(LevelOf("3"));
    Do("wait 0.5");
    // Measured after the slide, since the press and the moves below work from where the sun stands
    // on the screen.
    const engine::Vec2 sun = engine::ScriptDriver::CenterOnScreen(Level<Game3>()->rectTransSun.get());
    Do(std::string("press Game3/Sun ") + c.grab);
    // The finger stays at the height where it pressed, so the drag is purely horizontal. Only the
    // "0 90" row presses away from the centre's height.
    const float y = sun.y + (std::string(c.grab) == "0 90" ? 90 : 0);
    // A stop halfway makes the drag two moves instead of one jump. From a centre at x 360 to the
    // edge at 719 it would be 539.5.
    Do("move " + std::to_string((sun.x + c.edgeX) / 2) + " " + std::to_string(y));
    Do("move " + std::to_string(c.edgeX) + " " + std::to_string(y));
    Do("release");
    Do("wait 1.05");
    EXPECT_TRUE(Shown("PanelWin"));
    Panel("PanelWin")->SetActive(false);
  }
}

TEST_F(LevelSolutionsTest, SunLetGoOnTheScreenDoesNothing) {
  Start(LevelOf("3"));
  Do("wait 0.5");
  int vibrations = Vibrations();
  Do("drag Game3/Sun Game3/KidRight");
  // Longer than the 1.05 s in which the edge drags reach the win panel, so a win that was merely
  // late would be seen.
  Do("wait 1.2");
  EXPECT_FALSE(Shown("PanelWin"));
  EXPECT_FALSE(MarkerError());
  EXPECT_EQ(Vibrations(), vibrations);
  EXPECT_FALSE(Level()->HasResult());
}

TEST_F(LevelSolutionsTest, WrongNumberTileIsAnErrorAndTheLevelGoesOn) {
  Start(LevelOf("5"));
  Do("wait 0.5");
  for (const char* wrong : {"Nine", "SixtySix", "Eight"}) {
    // Read again for each tile. The tiles are tapped without a pause, so the marker may still be
    // up from the tile before, and the extra vibration is what shows that this tap was judged.
    int vibrations = Vibrations();
    Do(std::string("tap Game5/Board/") + wrong);
    EXPECT_TRUE(MarkerError()) << wrong;
    EXPECT_EQ(Vibrations(), vibrations + 1) << wrong;
  }
  Do("tap Game5/Board/Hundred");
  Do("wait 0.85");
  EXPECT_TRUE(Shown("PanelWin"));
}

TEST_F(LevelSolutionsTest, NumberEntryKeysAndAWrongAnswer) {
  Start(LevelOf("10"));
  Do("wait 0.5");
  Do("tap Game10@ClickReduce");
  Do("expect text Game10/Entry/Display/Text 0");  // - on 0 leaves 0
  Do("tap Game10@ClickAdd");
  // The display goes 0, 1, 2 and back to 1, which shows that the earlier - on 0 left no hidden -1
  // behind.
  Do("tap Game10@ClickAdd");
  Do("tap Game10@ClickReduce");
  Do("expect text Game10/Entry/Display/Text 1");
  Do("tap Game10@ClickOK");
  EXPECT_TRUE(MarkerError());
  EXPECT_FALSE(Level()->HasResult());
  Do("tap Game10@ClickClear");
  Do("expect text Game10/Entry/Display/Text 0");
  Do("wait 1.2");
  EXPECT_FALSE(Shown("PanelWin"));
}

TEST_F(LevelSolutionsTest, RatingLevelWrongMarkAndTheCancelAnswer) {
  Start(LevelOf("rate"));
  Do("wait 0.5");
  Do("tap Gamerate/Marks/Mark60");
  EXPECT_TRUE(MarkerError());
  // Waits until the error marker has gone before the right mark is tapped.
  Do("wait 1.1");
  Do("tap Gamerate/Marks/Mark100");
  EXPECT_TRUE(MarkerOK());
  Do("wait 0.5");
  Do("tap PanelMessageMiddle@ClickClose");
  EXPECT_EQ(ToastText(), "");  // no market toast for the cancel answer
  // Brackets the delay after the cancel: no panel about 0.45 s later, but open about 0.55 s later.
  Do("wait 0.45");
  EXPECT_FALSE(Shown("PanelWin"));
  Do("wait 0.1");
  EXPECT_TRUE(Shown("PanelWin"));
}

// Templates that cannot be won are refused when they load.
TEST_F(LevelSolutionsTest, LoadTimeChecksOfTheFirstLevels) {
  Start(LevelOf("10"));
  std::string why;
  // The template itself passed its check when it loaded. The live copy is spoiled here and
  // CheckLevel is called again directly.
  Level<Game10>()->textNum->SetText("x");
  EXPECT_FALSE(Level()->CheckLevel(why));
  EXPECT_NE(why.find("textNum"), std::string::npos);

  Start(LevelOf("3"));
  Game3* sun = Level<Game3>();
  sun->rectTransSun->SetLocalPosition({400, 0, 0});
  EXPECT_FALSE(sun->CheckLevel(why));
  sun->rectTransSun->SetLocalPosition({-260, 0, 0});  // its left side at the edge
  EXPECT_FALSE(sun->CheckLevel(why));
  // Back in the middle the same level passes, so the two refusals came from the position alone.
  sun->rectTransSun->SetLocalPosition({0, 0, 0});
  EXPECT_TRUE(sun->CheckLevel(why));
}

}  // namespace
