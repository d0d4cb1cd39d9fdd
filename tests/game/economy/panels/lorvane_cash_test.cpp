// The cash side of the Lorvane flavour against the real operator server (in-process on a loopback
// port), played through the screens: the first-login red packet lands in the account and leads to
// the withdrawal panel with the new-user tier; the rules; sign-in once a day, which unlocks a quick
// tier; the operator moving the server's day; "去玩"; and replies that come too late build nothing.
#ifdef BT_OPERATOR_SERVER_SETTINGS

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/DesktopAdStage.h"
#include "economy/panels/UIPanelTiXianLorvane.h"
#include "engine/automation/readability_check.h"
#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "engine/services/http_client.h"
#include "game/support/lorvane_scene_fixture.h"
#include "platform/DesktopHostBridge.h"
#include "shell/Events.h"
#include "shell/UIManager.h"
#include "shell/UserData.h"

namespace {

class LorvaneCashTest : public LorvaneSceneTest {
 protected:
  void SetUp() override {
    LorvaneSceneTest::SetUp();
    BootToMainMenu();
  }
  void LogIn() {
    AgreeAndLogInFromPrivacy();
    ASSERT_NE(Panel("PanelCashReward"), nullptr);
    Do("wait 0.4");
  }
  // Shown tier buttons of a section.
  int Tiers(const std::string& section) {
    engine::Node* content = Panel("PanelTiXian")->Find("Sections/" + section + "/Content");
    int n = 0;
    for (engine::Node* child : content->children())
      if (child->activeSelf() && !child->destroyPending()) ++n;
    return n;
  }
  int Requests(size_t mark, const std::string& path) {
    int n = 0;
    for (const std::string& line : engine::Log::Since(mark))
      if (line.find("request url:") != std::string::npos && line.find(path) != std::string::npos) ++n;
    return n;
  }
};

TEST_F(LorvaneCashTest, RedPacketWithdrawalRulesAndSignIn) {
  // The sign-in's full-screen video never comes here, so its button stays in reach for the checks.
  DesktopAdStage::next.outcome = DesktopAdStage::Outcome::NoAnswer;
  LogIn();
  // The result page says the red packet is in the account: it is, once the server confirmed it.
  Do("tap PanelCashReward@ClickGetCash");
  Settle();
  Do("expect active PanelCashReward/ResultPage");
  EXPECT_EQ(UserData::GetTotalCash(), 30);
  Do("tap PanelCashReward@ClickOpenTiXian");
  Do("wait 0.5");  // the panel slides in
  Settle();
  ASSERT_TRUE(Shown("PanelTiXian"));
  ASSERT_NE(Panel("PanelTiXian")->GetComponent<UIPanelTiXianLorvane>(), nullptr);  // this flavour's variant
  Do("expect text PanelTiXian/Balance/Money 0.30元");
  EXPECT_EQ(Tiers("NewSection"), 1);
  Do("expect text PanelTiXian/Sections/NewSection/Content 0.30元");
  Do("expect inactive PanelTiXian/Sections/QuickSection");  // no series yet
  EXPECT_EQ(Tiers("NormalSection"), 3);

  Do("tap PanelTiXian@ClickTiXianShuoMing");
  Do("wait 0.4");
  EXPECT_EQ(engine::FindReadabilityFaults(), std::vector<std::string>{}) << "rules";
  Do("expect text PanelMessageMiddle/Body/Ribbon/Title 提现说明");
  Do("tap PanelMessageMiddle@ClickOk");
  Do("wait 0.4");

  size_t mark = engine::Log::Count();
  Do("tap PanelTiXian@ClickBtn");
  Do("tap PanelTiXian@ClickTiXianMoney");
  Settle();
  EXPECT_EQ(Requests(mark, "/v1/"), 0);  // choosing and withdrawing send nothing

  // Sign in from the withdrawal panel: one press, one request, however often it is pressed meanwhile.
  Do("tap PanelTiXian@ClickSign");
  Do("wait 0.5");  // the panel slides in
  Settle();
  Do("expect text PanelSign/Card/BtnSign 立刻签到");
  Do("expect text PanelSign/Card/Days 0");
  mark = engine::Log::Count();
  Do("tap PanelSign@ClickSign");
  Do("tap PanelSign/Card/BtnSign");  // locked while the sign-in is on its way
  Settle();
  EXPECT_EQ(Requests(mark, "/sign/update_sign/"), 1);
  Do("expect text PanelSign/Card/BtnSign 已签到");
  Do("expect text PanelSign/Card/Days 1");
  Do("expect active PanelSign/Card/Stamp");
  EXPECT_EQ(engine::FindReadabilityFaults(), std::vector<std::string>{}) << "signed";
  mark = engine::Log::Count();
  Do("tap PanelSign@ClickSign");
  Do("expect text PanelHintMessage/Msg 今日已签到，明日再来。");
  Settle();
  EXPECT_EQ(Requests(mark, "/sign/update_sign/"), 0);

  // Back on the withdrawal panel, the sign-in has brought the first quick tier; more sign-in
  // notices rebuild the tiers without duplicates.
  Do("key back");
  Do("wait 0.5");
  ASSERT_TRUE(Shown("PanelTiXian"));
  EXPECT_EQ(Tiers("QuickSection"), 1);
  Do("expect text PanelTiXian/Sections/QuickSection/Content 0.50元");
  EXPECT_EQ(engine::FindReadabilityFaults(), std::vector<std::string>{}) << "quick tier";
  engine::EventBus::Publish(Events::EVENT_SIGN_TODAY);
  engine::EventBus::Publish(Events::EVENT_SIGN_TODAY);
  Settle();
  EXPECT_EQ(Tiers("NewSection"), 1);
  EXPECT_EQ(Tiers("QuickSection"), 1);
  EXPECT_EQ(Tiers("NormalSection"), 3);

  // The operator moves the server's day: the button is back and the series goes on.
  std::string out;
  ASSERT_TRUE(server_.Operator({"move-days", "1"}, &out)) << out;
  Do("key back");
  Do("wait 0.5");
  ASSERT_TRUE(Shown("PanelMain"));
  Do("tap PanelMain@ClickSign");
  Do("wait 0.5");  // the panel slides in
  Settle();
  Do("expect text PanelSign/Card/BtnSign 立刻签到");
  Do("tap PanelSign@ClickSign");
  Settle();
  Do("expect text PanelSign/Card/Days 2");
}

TEST_F(LorvaneCashTest, GoPlayStartsTheLevelHalfASecondLaterAndALateReplyBuildsNothing) {
  LogIn();
  Do("tap PanelCashReward@ClickGetCash");
  Settle();
  Do("wait 0.4");
  Do("tap PanelCashReward@ClickClose");
  Do("frames 1");
  ASSERT_EQ(UserData::GetEnergy(), 1);

  Do("tap PanelMain@ClickTiXian");
  Do("wait 0.5");  // the panel slides in
  Settle();
  Do("tap PanelTiXian@ClickGoToGame");
  EXPECT_TRUE(Shown("PanelMain"));
  EXPECT_FALSE(Shown("PanelTiXian"));
  Do("wait 0.4");
  EXPECT_EQ(UserData::GetEnergy(), 1);
  Do("wait 0.15");
  EXPECT_EQ(UserData::GetEnergy(), 0);  // the start button's step: one point spent
  Do("wait 1.2");
  EXPECT_TRUE(Shown("PanelGame"));

  // Shown and hidden again before its reply arrives: the reply builds nothing.
  size_t mark = engine::Log::Count();
  UIManager::OpenUI("PanelTiXian", false);
  UIManager::CloseUI(Panel("PanelTiXian"));
  Settle();
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "withdraw reply dropped:"));
  EXPECT_EQ(Tiers("NormalSection"), 0);
}

}  // namespace

#endif  // BT_OPERATOR_SERVER_SETTINGS
