// The correct-answer reward panel with the gain overlay it plays, and the error panel, on the booted
// game with ads off (rewarded videos pay at once).
#include <gtest/gtest.h>

#include <string>

#include "economy/panels/UIPanelAddAnimation.h"
#include "game/levels/level_fixture.h"
#include "levels/UIPanelCorrect.h"
#include "shell/UserData.h"

namespace {

class RewardPanelsTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    BootToMainMenu();
    UserData::SetCurrentLevel(4);
  }
  UIPanelCorrect* Correct() { return Panel("PanelCorrect")->GetComponent<UIPanelCorrect>(); }
  std::string OverlayText(const std::string& path) {
    return Top("PanelAddAnimation/" + path)->GetComponent<engine::Text>()->GetText();
  }
};

TEST_F(RewardPanelsTest, ContinueTakesTheScoreAndTheOverlayCountsItIn) {
  const int before = UserData::GetTotalScore();
  UIManager::OpenUI("PanelCorrect", false);
  const int offered = Correct()->scoreGet;
  EXPECT_GE(offered, 200);
  EXPECT_LE(offered, 799);
  EXPECT_EQ(Correct()->scoreText->GetText(), std::to_string(offered));

  Do("wait 0.4");
  Do("tap PanelCorrect@ClickContiune");
  EXPECT_FALSE(Shown("PanelCorrect"));
  EXPECT_EQ(UserData::GetTotalScore(), before + offered);
  EXPECT_EQ(UserData::GetLevelScore(4), offered);
  ASSERT_TRUE(Top("PanelAddAnimation")->activeSelf());
  EXPECT_EQ(OverlayText("Score/Text"), std::to_string(before));
  EXPECT_EQ(OverlayText("Amount"), std::to_string(offered));
  Wait(1.02f);
  EXPECT_FALSE(Top("PanelAddAnimation/Amount")->activeSelf());
  EXPECT_EQ(OverlayText("Score/Text"), std::to_string(before + offered));
  Wait(0.5f);
  EXPECT_FALSE(Top("PanelAddAnimation")->activeSelf());
}

TEST_F(RewardPanelsTest, DoubleGivesTwiceTheScore) {
  const int before = UserData::GetTotalScore();
  UIManager::OpenUI("PanelCorrect", false);
  const int offered = Correct()->scoreGet;
  Do("wait 0.4");
  Do("tap PanelCorrect@ClickDouble");
  EXPECT_EQ(UserData::GetTotalScore(), before);  // nothing before the video was watched
  WatchAdToTheEnd();
  EXPECT_FALSE(Shown("PanelCorrect"));
  EXPECT_EQ(UserData::GetTotalScore(), before + 2 * offered);
  EXPECT_EQ(UserData::GetLevelScore(4), 2 * offered);
  EXPECT_EQ(OverlayText("Amount"), std::to_string(offered) + "* 2");
  Wait(1.1f);
  EXPECT_EQ(OverlayText("Score/Text"), std::to_string(before + 2 * offered));
}

TEST_F(RewardPanelsTest, OverlayCashGainAndFinishAction) {
  int finished = 0;
  UIPanelAddAnimation::Show(10, 250, 105, false, true, [&] { ++finished; });
  EXPECT_EQ(OverlayText("Cash/Text"), "2.50元");
  // Shown again during the flight: new texts, one flight, one hide.
  UIPanelAddAnimation::Show(10, 250, 105, false, true, [&] { finished += 10; });
  Wait(1.05f);
  EXPECT_EQ(OverlayText("Cash/Text"), "3.55元");
  Wait(0.5f);
  EXPECT_FALSE(Top("PanelAddAnimation")->activeSelf());
  EXPECT_EQ(finished, 10);
  Wait(1.0f);
  EXPECT_EQ(finished, 10);
}

TEST_F(RewardPanelsTest, ErrorPanelContinueHidesAndHintKeepsItShown) {
  UIManager::OpenUI("PanelError", false);
  Do("wait 0.4");
  Do("tap PanelError@ClickHint");
  WatchAdToTheEnd();
  EXPECT_TRUE(Shown("PanelError"));
  Do("tap PanelError@ClickContinue");
  EXPECT_FALSE(Shown("PanelError"));
}

}  // namespace
