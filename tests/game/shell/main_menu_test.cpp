// The main menu of the running game: every button reaches its handler, the start button spends
// energy and starts the current level, and the host-side buttons call the platform side.
#include <gtest/gtest.h>

#include <string>

#include "economy/panels/MoneyCom.h"
#include "economy/panels/UIPanelAddAnimation.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/shell/game_scene_fixture.h"
#include "levels/DataManager.h"
#include "levels/UIPanelCorrect.h"
#include "levels/UIPanelGame.h"
#include "shell/MyUtility.h"
#include "shell/SettingsData.h"
#include "shell/UIPanelMain.h"
#include "shell/UserData.h"

namespace {

// Each test starts on the main menu with the privacy question already agreed to. The agreement has
// to come before the boot, or the dialog would open over the menu and stand in the way of the
// taps.
class MainMenuTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    AgreePrivacyBeforeBoot();
    BootToMainMenu();
  }
};

TEST_F(MainMenuTest, PanelButtonsOpenTheirPanelsStacked) {
  struct Case {
    const char* handler;
    const char* panel;
  };
  const Case cases[] = {
      {"ClickPlay", "PanelLevelSelect"},  {"ClickDuiHuan", "PanelDuiHuan"}, {"ClickTiXian", "PanelTiXian"},
      {"ClickSettings", "PanelSettings"}, {"ClickGrade", "PanelGrade"},     {"ClickGuide", "PanelGuide"},
      {"ClickSign", "PanelSign"},         {"ClickTask", "PanelTask"},       {"ClickShop", "PanelShop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    Do(std::string("tap PanelMain@") + c.handler);
    EXPECT_TRUE(Shown(c.panel));
    EXPECT_TRUE(Shown("PanelMain"));
    ASSERT_FALSE(UIManager::Instance->backStack.empty());
    // The opened panel has to be the newest entry of backStack, since the back key below is
    // expected to close it and leave the menu free for the next case.
    EXPECT_EQ(UIManager::Instance->backStack.back().get(), Panel(c.panel));
    Do("key back");
    Do("frames 1");
    EXPECT_FALSE(Shown(c.panel));
  }
}

TEST_F(MainMenuTest, StartButtonSpendsEnergyThenStartsTheLevel) {
  // The test relies on exactly one energy: the first start uses it up, the second finds none.
  ASSERT_EQ(UserData::GetEnergy(), 1);
  size_t mark = engine::Log::Count();
  Do("tap @ClickStartGame");
  EXPECT_EQ(UserData::GetEnergy(), 0);
  EXPECT_EQ(AnalyticsCount("EVENT_UI_MAIN_CLICK_STARTGAME"), 1);
  EXPECT_FALSE(Shown("PanelGame"));  // the energy icon is still flying
  Do("wait 0.6");
  EXPECT_TRUE(Shown("PanelGame"));
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "LoadLevel: " + std::to_string(UserData::GetCurrentLevel())));
  Do("key back");
  Do("wait 0.2");
  EXPECT_FALSE(Shown("PanelGame"));

  // Without energy the start button opens the energy panel instead, and records nothing.
  mark = engine::Log::Count();
  Do("tap @ClickStartGame");
  Do("wait 0.6");
  EXPECT_TRUE(Shown("PanelEnergyEmpty"));
  EXPECT_FALSE(Shown("PanelGame"));
  EXPECT_EQ(AnalyticsCount("EVENT_UI_MAIN_CLICK_STARTGAME"), 1);
}

TEST_F(MainMenuTest, HostButtonsCallThePlatformSide) {
  Do("tap @ClickStartCMGame");
  Do("tap @ClickStartLetoGame");
  Do("tap @ClickTodayBaoXiang");
  const std::string util = "com.tarnwick.utils.UtilSystem";
  EXPECT_EQ(host_.CallsOf(util, "startCMGameActivity").size(), 1u);
  EXPECT_EQ(host_.CallsOf(util, "startLetoGameCenter").size(), 1u);
  auto pages = host_.CallsOf(util, "startWebView");
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].args.size(), 1u);
  // rfind with position 0 matches only at the very start, which makes this a prefix test.
  EXPECT_EQ(pages[0].args[0].rfind("https://", 0), 0u);
}

TEST_F(MainMenuTest, LevelInfoShowsComingSoonAndScratchCardDoesNothing) {
  Do("tap @ClickGuaKa");
  // Checked before the next tap, which raises the same panel and would hide a wrong reaction to
  // this one.
  EXPECT_FALSE(Top("PanelHintMessage")->activeSelf());
  Do("tap @ClickLevelInfo");
  EXPECT_TRUE(Top("PanelHintMessage")->activeSelf());
  EXPECT_EQ(Top("PanelHintMessage/Msg")->GetComponent<engine::Text>()->GetText(), "敬请期待");
  Do("wait 1.1");
  EXPECT_FALSE(Top("PanelHintMessage")->activeSelf());
}

}  // namespace

namespace {

// The path is relative to menu and has to lead to a node with a Text, as neither lookup is
// checked.
std::string MenuText(engine::Node* menu, const char* path) {
  return menu->Find(path)->GetComponent<engine::Text>()->GetText();
}

}  // namespace

TEST_F(MainMenuTest, StartSpendsNothingOnALevelThatCannotOpen) {
  UserData::SetCurrentLevel(DataManager::Instance().LevelCount() + 1);  // past the last level
  ASSERT_EQ(UserData::GetEnergy(), 1);
  // The second round proves that a refused start can be repeated. The waits add up to 1.3 s,
  // longer than the hint stays up, so each round has to raise it anew.
  for (int i = 0; i < 2; ++i) {
    Do("tap @ClickStartGame");
    Do("wait 0.3");
    Do("expect text PanelHintMessage/Msg 正在拼命开发中...");
    Do("wait 1");
    EXPECT_EQ(UserData::GetEnergy(), 1);
    EXPECT_FALSE(Shown("PanelGame"));
  }
}

TEST_F(MainMenuTest, CountersShowTheStoredScoreAndCashAlsoAfterARestart) {
  engine::Node* menu = Panel("PanelMain");
  EXPECT_EQ(MenuText(menu, "TopBar/ScoreChip/ScoreText"), "0");
  // The correct-answer reward (scene data opens it) flies its score into the counters.
  UserData::AddTotalScore(1000);
  engine::Node* correct = UIManager::OpenUI("PanelCorrect", false);
  ASSERT_NE(correct, nullptr);
  // Taken from the panel, so the expected total follows the scene data: with a reward of 50 it
  // would be 1000 + 50, shown as 1,050.
  const int reward = correct->GetComponent<UIPanelCorrect>()->scoreGet;
  Do("wait 0.4");
  Do("tap PanelCorrect@ClickContiune");
  const std::string total = MyUtility::getScoreString(1000 + reward);
  // The counter holds the new total right after the tap, before the flight has been given time to
  // end.
  EXPECT_EQ(MenuText(menu, "TopBar/ScoreChip/ScoreText"), total);
  Do("wait 3");
  Do("expect inactive PanelAddAnimation");
  UserData::AddTotalCash(1234);
  EXPECT_EQ(MenuText(menu, "TopBar/CashChip/CashText"), "12.34元");

  // The gain overlay lands on the same value.
  UIPanelAddAnimation::Show(UserData::GetTotalScore(), UserData::GetTotalCash(), 5, false, false, nullptr);
  Do("wait 3");
  EXPECT_EQ(Top("PanelAddAnimation/Score/Text")->GetComponent<engine::Text>()->GetText(),
            MyUtility::getScoreString(1000 + reward + 5));

  // Ends the running game, UIManager instance included, so that the second boot builds its own;
  // the values in UserData have to outlive this.
  driver_.reset();
  engine_.reset();
  UIManager::Instance.reset();
  BootToMainMenu();
  // The old pointer belongs to the game just ended, so the panel is looked up again.
  menu = Panel("PanelMain");
  EXPECT_EQ(MenuText(menu, "TopBar/ScoreChip/ScoreText"), total);
  EXPECT_EQ(MenuText(menu, "TopBar/CashChip/CashText"), "12.34元");
}

TEST(MainMenuAuditTest, AuditBuildHidesRewardsAndCentresTheBalanceDisplays) {
  // Run inside the booted game on an audit configuration ("release" false).
  class Audit : public GameSceneTest {
   public:
    // The base class leaves TestBody pure virtual; without this override Audit could not be
    // created. gtest does not run this object, so Run calls SetUp and TearDown itself.
    void TestBody() override {}
    void Run() {
      SetUp();
      std::string config =
          R"({"channelId": "desktop", "release": false, "configUrl": "NONE", "switchUrl": "NONE"})";
      AgreePrivacyBeforeBoot();
      Boot(MakeAssets(config));
      ASSERT_TRUE(StepUntil([this] { return Shown("PanelMain"); }));
      ASSERT_TRUE(SettingsData::IsDebug());
      auto addDisplay = [](engine::Node* parent) {
        engine::Node* n = engine::Node::Create("Balance", parent);
        // Off centre on both axes: the checks below expect x to become 0 on the menu and y to stay
        // 40.
        n->SetLocalPosition({150, 40, 0});
        engine::Node::Create("Button", n);
        n->AddComponent<MoneyCom>();
        return n;
      };
      engine::Node* menuDisplay = addDisplay(Panel("PanelMain")->Find("TopBar"));
      engine::Node* gameDisplay = addDisplay(Panel("PanelGame"));
      EXPECT_FALSE(menuDisplay->Find("Button")->activeSelf());  // no shortcut in an audit build
      engine::Node* reward = engine::Node::Create("Gift", Panel("PanelMain"));
      reward->AddTag("Reward");
      // Called by hand because the nodes were added only after the boot.
      Panel("PanelMain")->GetComponent<UIPanelMain>()->CheckState();
      Panel("PanelGame")->GetComponent<UIPanelGame>()->CheckState();
      EXPECT_FALSE(reward->activeSelf());
      EXPECT_EQ(menuDisplay->LocalPosition().x, 0);
      EXPECT_EQ(menuDisplay->LocalPosition().y, 40);
      EXPECT_EQ(gameDisplay->LocalPosition().x, 150);  // the play panel keeps its own
      TearDown();
    }
  };
  Audit().Run();
}
