// The desktop host in the headless game: the host screens it stands in for show their "host:" lines
// and a notice strip, a cancelled login logs nobody in, and a treasure-box address from the remote
// configuration opens only when it passes the outside-address check.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "ads/WeightConfig.h"
#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "engine/services/device.h"
#include "game/hub/hub_fixture.h"
#include "platform/DesktopHostBridge.h"
#include "platform/HostInbox.h"
#include "shell/Events.h"
#include "shell/UIPanelPrivacy.h"

namespace {

class DesktopHostTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    desktop_ = std::make_unique<ScopedHostBridge>(desktopHost_);
  }
  void TearDown() override {
    desktop_.reset();
    HubTest::TearDown();
  }
  bool Logged(size_t mark, const std::string& text) { return engine::Log::ContainsSince(mark, text); }

  DesktopHostBridge desktopHost_;
  std::unique_ptr<ScopedHostBridge> desktop_;
};

TEST_F(DesktopHostTest, HostScreensShowTheirLinesAndANoticeStrip) {
  BootPastPrivacy();
  size_t mark = engine::Log::Count();
  Do("tap PanelMain@ClickStartCMGame");
  EXPECT_TRUE(Logged(mark, "host: com.tarnwick.utils.UtilSystem startCMGameActivity []"));
  EXPECT_EQ(Toast(), "小游戏中心（桌面版暂无）");
  Do("tap PanelMain@ClickStartLetoGame");
  EXPECT_TRUE(Logged(mark, "host: com.tarnwick.utils.UtilSystem startLetoGameCenter []"));
  EXPECT_EQ(Toast(), "游戏中心（桌面版暂无）");
  Do("tap PanelMain@ClickSettings");
  Do("wait 0.5");
  Do("tap PanelSettings@ClickShare");
  EXPECT_TRUE(Logged(mark, R"(host: com.tarnwick.utils.UtilSystem share ["快来一起玩"])"));
  EXPECT_EQ(Toast(), "分享：快来一起玩");
  // The official account's copy and its "open WeChat" request.
  desktopHost_.CopyText("脑洞大挑战");
  EXPECT_TRUE(Logged(mark, R"(host: com.tarnwick.utils.UtilSystem copyText ["脑洞大挑战"])"));
  EXPECT_EQ(Toast(), "已复制");
  Events::SendEvent(Events::EVENT_WX_APP_OPEN, "{}");
  EXPECT_TRUE(Logged(mark, R"(host: com.nativecall.Event SendEvent ["EVENT_WX_APP_OPEN","{}"])"));
  EXPECT_EQ(Toast(), "打开微信（桌面版暂无）");
  // Headless, the privacy page of the host's web view is only recorded.
  Do("tap PanelSettings@ClickPrivacy");
  EXPECT_TRUE(Logged(mark, "host: com.tarnwick.utils.UtilSystem startWebView"));
  EXPECT_EQ(engine_->Get<engine::Device>().openedUrls(),
            std::vector<std::string>{"https://docs.tarnwick.example/doc/privacy.html"});
}

// Every treasure-box address comes from outside: only a checked one reaches the host's web view.
TEST_F(DesktopHostTest, TreasureBoxOpensOnlyCheckedAddresses) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/activity?appKey=1", false},
      {"https://iad.example/a\nb", false},
      {"https://iad.example/a\tb", false},
      {"https://user:pass@iad.example/activity", false},
      {"https://iad.example@evil.example/", false},
      {"HTTPS://iad.example/activity?appKey=3Kq8ZbW1mR&adslotId=301001", true},
  };
  BootPastPrivacy();
  int pressed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // The list as the remote configuration's online parameter brings it.
    const std::string list =
        nlohmann::json::array({{{"key", 1}, {"weight", 10}, {"title", "宝箱"}, {"url", c.url}}}).dump();
    WeightConfig::SetCustomPropertyReader([list](const std::string&, const std::string&) { return list; });
    Do("wait 1.1");  // the previous toast goes
    desktopHost_.ClearCalls();
    const size_t opened = engine_->Get<engine::Device>().openedUrls().size();
    size_t mark = engine::Log::Count();
    Do("tap PanelMain@ClickTodayBaoXiang");
    EXPECT_EQ(desktopHost_.CallsOf("com.tarnwick.utils.UtilSystem", "startWebView").size(),
              c.opens ? 1u : 0u);
    EXPECT_EQ(engine_->Get<engine::Device>().openedUrls().size(), opened + (c.opens ? 1 : 0));
    EXPECT_EQ(Toast(), c.opens ? "" : "获取宝箱失败，请稍后再试");
    EXPECT_EQ(Logged(mark, "treasure box page refused:"), !c.opens);
    EXPECT_EQ(AnalyticsCount("EVENT_UI_MAIN_CLICK_BAOXIANG"), ++pressed);
  }
}

TEST_F(DesktopHostTest, ACancelledLoginDialogLogsNobodyIn) {
  desktopHost_.SetLoginChoice(DesktopHostBridge::LoginChoice::Cancel);
  BootToPrivacy();
  size_t mark = engine::Log::Count();
  Do("tap PanelPrivacy@ClickAgreeAndWxLogin");
  Do("frames 2");
  EXPECT_TRUE(Logged(mark, "AndroidNativeCallback: EVENT_WX_LOGIN {errCode state}"));
  EXPECT_FALSE(Logged(mark, "request url:"));
  EXPECT_NE(Panel("PanelPrivacy"), nullptr);
  EXPECT_TRUE(Component<UIPanelPrivacy>("PanelPrivacy")->pendingLoginState.empty());  // the request ended
}

// Without an ad stage a host network's rewarded video is earned at once; with one, the stage gets
// every ad call with the network last chosen.
TEST_F(DesktopHostTest, AdCallsGoToTheStage) {
  BootPastPrivacy();
  int rewards = 0;
  engine::EventBus::Subscribe(Events::EVENT_ID_REWARD_GDT, nullptr, "desktop-host-test",
                              [&](const engine::EventData&) { ++rewards; });
  desktopHost_.SetFutureType(2);
  desktopHost_.ShowRewardVideo("HINT_CODE_ID");
  EXPECT_EQ(rewards, 0);  // the result comes at the start of a frame
  Do("frames 1");
  EXPECT_EQ(rewards, 1);

  std::vector<std::string> staged;
  desktopHost_.SetAdStage(
      [&](const HostCall& call, int type) { staged.push_back(call.member + " " + std::to_string(type)); });
  desktopHost_.SetFutureType(3);
  desktopHost_.ShowBanner("b1", "600", "0");
  desktopHost_.HideBanner();
  desktopHost_.ShowRewardVideo("r1");
  Do("frames 1");
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(staged, (std::vector<std::string>{"showBanner 3", "hideBanner 3", "showRewardVideo 3"}));
  desktopHost_.SetAdStage(nullptr);
}

}  // namespace
