// The main menu of the running game: every button reaches its handler, the start button spends
// energy and starts the current level, and the host-side buttons call the platform side.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/shell/game_scene_fixture.h"
#include "shell/UserData.h"

namespace {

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
    EXPECT_EQ(UIManager::Instance->backStack.back().get(), Panel(c.panel));
    Do("key back");
    Do("frames 1");
    EXPECT_FALSE(Shown(c.panel));
  }
}

TEST_F(MainMenuTest, StartButtonSpendsEnergyThenStartsTheLevel) {
  ASSERT_EQ(UserData::GetEnergy(), 1);
  size_t mark = engine::Log::Count();
  Do("tap @ClickStartGame");
  EXPECT_EQ(UserData::GetEnergy(), 0);
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "analytics: EVENT_UI_MAIN_CLICK_STARTGAME"));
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
  EXPECT_FALSE(engine::Log::ContainsSince(mark, "EVENT_UI_MAIN_CLICK_STARTGAME"));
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
  EXPECT_EQ(pages[0].args[0].rfind("https://", 0), 0u);
}

TEST_F(MainMenuTest, LevelInfoShowsComingSoonAndScratchCardDoesNothing) {
  Do("tap @ClickGuaKa");
  EXPECT_FALSE(Top("PanelHintMessage")->activeSelf());
  Do("tap @ClickLevelInfo");
  EXPECT_TRUE(Top("PanelHintMessage")->activeSelf());
  EXPECT_EQ(Top("PanelHintMessage/Msg")->GetComponent<engine::Text>()->GetText(), "敬请期待");
  Do("wait 1.1");
  EXPECT_FALSE(Top("PanelHintMessage")->activeSelf());
}

}  // namespace
