// The grade badge on the main menu and the upgrade strip in the grade panel, reached and tapped the
// way a player does.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "game/levels/level_fixture.h"
#include "idiom/LevelHeroComponent.h"
#include "idiom/UIPanelHintUpgrade.h"
#include "levels/DataManager.h"
#include "shell/UserData.h"

namespace {

// Taps the hero badge on the main menu and the upgrade strip it leads to, then compares titles,
// pictures, panels and stored energy. The tests set shared game state directly, such as a grade's
// lower bound, the current level or the energy, and let the game's own handlers read it. A start
// from the strip is delayed, so the double-tap test looks once right after the tap and again after
// a wait.
class HeroUpgradeTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    BootToMainMenu();
  }
  LevelHeroComponent* Badge() {
    return Panel("PanelMain")->Find("HeroBadge")->GetComponent<LevelHeroComponent>();
  }
  std::string BadgeTitle() { return Badge()->textTitle->GetText(); }
  std::string BadgePicture() { return Badge()->imageHero->activeSprite().path; }
  // Reaches an exact amount from any starting one by removing all there is first: with 5 stored
  // and a count of 3 the energy goes 5, 0, 3.
  static void EnergyTo(int count) {
    UserData::RemoveEnergy(UserData::GetEnergy());
    UserData::AddEnergy(count);
  }
};

TEST_F(HeroUpgradeTest, BadgeShowsTheGradeReachedAndFollowsAWonLevel) {
  EXPECT_EQ(BadgeTitle(), "Lv.1 脑洞新手");
  EXPECT_EQ(BadgePicture(), "Sprite/Lv/pic_lv1");
  EXPECT_EQ(Badge()->imageHero->sprite.path, "Sprite/Lv/pic_lv1");

  // The second grade unlocked by completing the number-entry level; winning it refreshes the badge.
  const int level = LevelOf("10");
  // Must stay a reference: the bound written below has to land in the shared list, not in a copy.
  std::vector<LevelGrade>& grades = DataManager::Instance().GetAllGrades();
  ASSERT_GE(grades.size(), 2u);
  grades[1].LevelMin = std::to_string(level);
  UserData::SetCurrentLevel(level);
  Start(level);
  Do("wait 0.5");
  // Starting the level at the grade's lower bound must not raise the title yet; that comes with
  // the win.
  EXPECT_EQ(BadgeTitle(), "Lv.1 脑洞新手");
  ASSERT_TRUE(driver_->RunFile(std::string(BT_SOURCE_DIR) + "/assets/Level/Solutions/Game10.txt"))
      << driver_->error();
  EXPECT_EQ(BadgeTitle(), "Lv.2 " + grades[1].Name);
  EXPECT_EQ(BadgePicture(), "Sprite/Lv/pic_lv2");
}

TEST_F(HeroUpgradeTest, GradeWithoutItsOwnPictureShowsTheDefaultOne) {
  LevelGrade* grade = DataManager::Instance().GetCurrentLevelGrade();
  ASSERT_NE(grade, nullptr);
  // Changes the live record through the pointer, so the badge needs the RefreshUI call below to
  // pick it up. Name is left alone, which is why the title keeps its old wording after the new
  // number.
  grade->Grade = "77";  // no Sprite/Lv/pic_lv77
  Badge()->RefreshUI();
  EXPECT_EQ(BadgePicture(), "Sprite/Lv/pic_lv_default");
  EXPECT_EQ(BadgeTitle(), "Lv.77 脑洞新手");
}

TEST_F(HeroUpgradeTest, PressingTheBadgeOpensTheGradePanelWithTheUpgradeStrip) {
  Do("tap PanelMain/HeroBadge");
  Do("wait 0.5");
  EXPECT_TRUE(Shown("PanelGrade"));
  Do("expect active PanelGrade/HintUpgrade");
  Do("tap PanelGrade/HintUpgrade/BtnClose");
  Do("expect inactive PanelGrade/HintUpgrade");
}

TEST_F(HeroUpgradeTest, UpgradeStartWithoutEnergyOpensOnlyTheEmptyEnergyPanel) {
  EnergyTo(0);
  Do("tap PanelMain/HeroBadge");
  Do("wait 0.5");
  Do("tap PanelGrade/HintUpgrade/BtnStart");
  Do("wait 1.2");
  EXPECT_TRUE(Shown("PanelEnergyEmpty"));
  EXPECT_FALSE(Shown("PanelGame"));
  EXPECT_TRUE(Shown("PanelGrade"));
}

TEST_F(HeroUpgradeTest, UpgradeStartTappedTwiceSpendsOnePointAndStartsTheCurrentLevelOnce) {
  EnergyTo(3);
  UserData::SetCurrentLevel(2);
  Do("tap PanelMain/HeroBadge");
  Do("wait 0.5");
  // Taken before the first tap, so that the count below covers the loads of both taps and none
  // from the boot.
  const size_t mark = engine::Log::Count();
  Do("tap PanelGrade/HintUpgrade/BtnStart");
  // The grade panel is hidden by now but its nodes still exist, so the strip can be looked up and
  // its handler called directly.
  UIPanelHintUpgrade* strip = Panel("PanelGrade")->Find("HintUpgrade")->GetComponent<UIPanelHintUpgrade>();
  EXPECT_TRUE(strip->StartPending());
  EXPECT_TRUE(Shown("PanelGame"));
  EXPECT_FALSE(Shown("PanelGrade"));
  strip->ClickStartGame();  // a second tap before the start: the strip is gone, its handler still ignores it
  Do("wait 1.5");
  EXPECT_FALSE(strip->StartPending());
  // One start takes 3 down to 2; a second one would leave 1.
  Do("expect store ENERGY 2");
  int loads = 0;
  // Each comparison adds 0 or 1, so loads is the number of matching lines.
  for (const std::string& line : engine::Log::Since(mark))
    loads += line.find("LoadLevel: 2") != std::string::npos;
  EXPECT_EQ(loads, 1);
  ASSERT_NE(Level(), nullptr);
  EXPECT_EQ(Game()->curLevel, 2);
}

}  // namespace
