// The rules of the tilt, wheel, walking and arrow-sign levels that their scripts cannot show on
// their own: a finger across the wheel's centre, a slide that meets a release, a restart that waits,
// and the arrow-sign level refusing to be the first level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/levels/level_fixture.h"
#include "levels/minigames/Game29.h"
#include "levels/minigames/Game42.h"
#include "levels/minigames/Game73.h"

namespace {

class MotionLevelsTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    BootToMainMenu();
  }
  void Open(const std::string& name) { Do("level " + std::to_string(LevelOf(name))); }
};

TEST_F(MotionLevelsTest, AFingerAcrossTheWheelsCentreKeepsTheWheelTurnable) {
  Open("29");
  engine::Node* wheel = Level<Game29>()->SteeringWheelObj.get();
  // The wheel's centre is at (360, 480) on the screen; its red mark is below it.
  Do("press Game29/Wheel/Knob");
  Do("move 360 440");
  Do("move 360 480");
  Do("move 360 440");
  Do("move 360 300");
  Do("release");
  const float z = wheel->LocalEuler().z;
  EXPECT_TRUE(std::isfinite(z));
  EXPECT_NEAR(z, 0.0f, 0.01f);
  Do("arc Game29/Wheel/Knob Game29/Wheel 180 0.8");
  Do("wait 1.05");
  Do("expect active PanelWin");
}

TEST_F(MotionLevelsTest, TheMoneySlideEndsInTheWinEvenWhenTheBoxIsLetGoOnTheWay) {
  Open("42");
  Game42* level = Level<Game42>();
  Do("press Game42/PaperBox");
  Do("wait 1.1");
  Do("tilt 1 0 0");
  Do("frames 3");
  ASSERT_TRUE(level->ltDescrMoney.IsRunning());
  // Let go while the money still slides and the phone is still tilted: no box slide starts.
  Do("release");
  Do("frames 5");
  EXPECT_FALSE(level->ltDescrPaperBox.IsRunning());
  Do("wait 0.5");
  EXPECT_EQ(Vibrations(), 0);
  EXPECT_TRUE(level->bWin);
  Do("wait 0.8");
  Do("expect active PanelWin");
  Do("tilt 0 -1 0");
}

TEST_F(MotionLevelsTest, AWallRestartsTheWalkingLevelHalfASecondLaterOnlyOnce) {
  Open("64");
  const int starts = UIPanelGame::levelStarts;
  Do("press Game64/BtnLeft");
  Do("wait 0.35");
  EXPECT_TRUE(MarkerError());
  EXPECT_EQ(UIPanelGame::levelStarts, starts);
  Do("wait 0.6");
  Do("release");
  EXPECT_EQ(UIPanelGame::levelStarts, starts + 1);
  Do("wait 1");
  EXPECT_EQ(UIPanelGame::levelStarts, starts + 1);
}

TEST_F(MotionLevelsTest, TheArrowSignLevelCannotBeLevelOne) {
  Open("73");
  Game73* level = Level<Game73>();
  std::string why;
  EXPECT_TRUE(level->CheckLevel(why)) << why;
  level->curLevel = 1;
  EXPECT_FALSE(level->CheckLevel(why));
  EXPECT_EQ(why, "the level has no previous level");
}

}  // namespace
