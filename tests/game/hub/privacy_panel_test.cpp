// The privacy panel on the booted game: it shows over the main menu on a fresh data folder, agreeing
// needs the tick, the choice is stored for the version, and the host's login answer is read safely.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "engine/services/device.h"
#include "engine/services/http_client.h"
#include "engine/services/key_value_store.h"
#include "engine/ui/image.h"
#include "game/hub/hub_fixture.h"
#include "shell/Events.h"
#include "shell/UIPanelPrivacy.h"
#include "shell/UserInfoEntity.h"

namespace {

constexpr const char* kUtil = "com.tarnwick.utils.UtilSystem";

class PrivacyPanelTest : public HubTest {
 protected:
  int Stored(const char* key) { return engine_->Get<engine::KeyValueStore>().GetInt(key, 0); }
  float AgreeAlpha() { return Privacy()->btnAgree->color.a; }
  UIPanelPrivacy* Privacy() { return Component<UIPanelPrivacy>("PanelPrivacy"); }

  // A new process on the same data folder.
  void Reboot() {
    driver_.reset();
    engine_.reset();
    UserInfoEntity::Instance.reset();
    engine::EventBus::Clear();
    BootToMainMenu();
    Do("frames 2");
  }
};

TEST_F(PrivacyPanelTest, FirstStartAsksOverTheMenuAndAgreeingNeedsTheTick) {
  BootToPrivacy();
  engine::Node* panel = Panel("PanelPrivacy");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_GT(panel->siblingIndex(), Panel("PanelMain")->siblingIndex());  // drawn over the menu
  const std::string content = Privacy()->textContent->GetText();
  EXPECT_NE(content.find("《脑洞大挑战》"), std::string::npos);
  EXPECT_EQ(content.find("{0}"), std::string::npos);
  EXPECT_NEAR(AgreeAlpha(), 128 / 255.0f, 0.01f);

  Do("tap PanelPrivacy@ClickAgree");
  EXPECT_EQ(Toast(), "请勾选同意隐私政策和用户协议");
  Do("frames 2");
  EXPECT_NE(Panel("PanelPrivacy"), nullptr);
  EXPECT_EQ(Stored("PRIVACY_AGREE"), 0);

  Do("tap PanelPrivacy@ClickSelect");
  EXPECT_TRUE(Privacy()->objImageSelected->activeSelf());
  EXPECT_FLOAT_EQ(AgreeAlpha(), 1.0f);
  Do("tap PanelPrivacy@ClickSelect");  // a second tap takes the tick back
  EXPECT_FALSE(Privacy()->objImageSelected->activeSelf());
  Do("tap PanelPrivacy@ClickSelect");

  Watch({Events::AGREE_PRIVACY});
  Do("tap PanelPrivacy@ClickAgree");
  Do("frames 1");
  EXPECT_EQ(Panel("PanelPrivacy"), nullptr);
  EXPECT_EQ(Stored("PRIVACY_AGREE"), 1);
  EXPECT_EQ(events_[Events::AGREE_PRIVACY], 1);
  EXPECT_EQ(host_.CallsOf(kUtil, "agreePrivacy").size(), 1u);

  Reboot();
  EXPECT_EQ(Panel("PanelPrivacy"), nullptr);
}

TEST_F(PrivacyPanelTest, RefusingClosesStoresTwoAndIsNotAskedAgain) {
  BootToPrivacy();
  Watch({Events::AGREE_PRIVACY});
  Do("tap PanelPrivacy@ClickDisAgree");
  Do("frames 1");
  EXPECT_EQ(Panel("PanelPrivacy"), nullptr);
  EXPECT_EQ(Stored("PRIVACY_AGREE"), 2);
  EXPECT_EQ(events_[Events::AGREE_PRIVACY], 0);
  EXPECT_TRUE(host_.CallsOf(kUtil, "agreePrivacy").empty());
  Reboot();
  EXPECT_EQ(Panel("PanelPrivacy"), nullptr);
}

TEST_F(PrivacyPanelTest, EveryShowingStartsUnticked) {
  BootToPrivacy();
  Do("tap PanelPrivacy@ClickSelect");
  Panel("PanelPrivacy")->SetActive(false);
  Panel("PanelPrivacy")->SetActive(true);
  EXPECT_FALSE(Privacy()->objImageSelected->activeSelf());
  Do("tap PanelPrivacy@ClickAgree");
  EXPECT_EQ(Toast(), "请勾选同意隐私政策和用户协议");
}

TEST_F(PrivacyPanelTest, PolicyLinksOpenTheirPages) {
  BootToPrivacy();
  Do("tap PanelPrivacy@ClickPrivacy");
  Do("tap PanelPrivacy@ClickAgreement");
  // The privacy page goes to the host's web view, the agreement to the browser.
  auto pages = host_.CallsOf(kUtil, "startWebView");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].args[0].find("privacy"), std::string::npos);
  const auto& urls = engine_->Get<engine::Device>().openedUrls();
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_NE(urls[0].find("agreement"), std::string::npos);
}

class PrivacyLoginAnswerTest : public PrivacyPanelTest {
 protected:
  void SetUp() override {
    PrivacyPanelTest::SetUp();
    // The account server address is a closed loopback port: a login request is seen, never answered.
    std::string config = R"({"release": true, "channelId": "desktop", "urlRoot": "http://127.0.0.1:9/v1",
                             "signSalt": "t8w", "docHost": "docs.tarnwick.example"})";
    Boot(MakeAssets(config));
    ASSERT_TRUE(StepUntil([this] { return Shown("PanelMain"); }));
    Do("wait 0.4");
  }

  void Answer(const std::string& json) {
    mark_ = engine::Log::Count();
    engine::EventBus::Publish(Events::EVENT_WX_LOGIN, json);
  }
  bool LoginSent() {
    return engine::Log::ContainsSince(mark_, "request url: http://127.0.0.1:9/v1/user/login/");
  }

  size_t mark_ = 0;
};

TEST_F(PrivacyLoginAnswerTest, LoginButtonAsksTheHostWithAFreshStateAndNeedsNoTick) {
  Do("tap PanelPrivacy@ClickAgreeAndWxLogin");
  Do("tap PanelPrivacy@ClickAgreeAndWxLogin");
  auto calls = host_.CallsOf("com.nativecall.Event", "SendEvent");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args[0], "EVENT_WX_LOGIN");
  EXPECT_NE(calls[0].args[1], calls[1].args[1]);  // a new state for every request
  EXPECT_EQ(calls[1].args[1], R"({"state":")" + Privacy()->pendingLoginState + R"("})");
  EXPECT_EQ(Privacy()->pendingLoginState.size(), 16u);
  EXPECT_EQ(AnalyticsCount("EVENT_UI_LOGIN_CLICK_WX"), 0);  // no analytics before the agreement
  EXPECT_EQ(Toast(), "");
  EXPECT_NE(Panel("PanelPrivacy"), nullptr);
}

// An answer counts only while a login is pending, for that request, with a numeric errCode of 0 and
// a code. "STATE" stands for the pending request's state.
TEST_F(PrivacyLoginAnswerTest, OnlyTheSuccessfulAnswerToThePendingRequestLogsIn) {
  struct Case {
    bool pending;
    std::string answer;
    bool sent;
  };
  const Case cases[] = {
      {true, R"({"EVENT_ID":"EVENT_WX_LOGIN","errCode":-2,"code":"desk-a1"})", false},
      {true, R"({"EVENT_ID":"EVENT_WX_LOGIN","errCode":"-4","code":"desk-a1"})", false},
      {true, R"({"EVENT_ID":"EVENT_WX_LOGIN","errCode":"0","code":"desk-a1"})", false},
      {true, R"({"EVENT_ID":"EVENT_WX_LOGIN","errCode":0.5,"code":"desk-a1"})", false},
      {true, R"({"EVENT_ID":"EVENT_WX_LOGIN","errCode":0})", false},
      {true, R"({"EVENT_ID":"EVENT_WX_LOGIN","errCode":0,"code":""})", false},
      {true, R"({"EVENT_ID":"EVENT_WX_LOGIN","code":"desk-a1"})", false},
      {true, "not json {", false},
      {true, R"(["errCode", 0])", false},
      {true, R"({"EVENT_ID":"EVENT_WX_LOGIN","errCode":0,"code":"desk-a1","state":"other"})", false},
      {true, R"({"EVENT_ID":"EVENT_WX_LOGIN","errCode":0,"code":"desk-a1","state":7})", false},
      {false, R"({"EVENT_ID":"EVENT_WX_LOGIN","errCode":0,"code":"desk-a1"})", false},
      {true, R"({"EVENT_ID":"EVENT_WX_LOGIN","errCode":0,"code":"desk-a1"})", true},
      {true, R"({"EVENT_ID":"EVENT_WX_LOGIN","errCode":0,"code":"desk-a1","state":"STATE"})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Privacy()->pendingLoginState.clear();
    if (c.pending) Do("tap PanelPrivacy@ClickAgreeAndWxLogin");
    std::string answer = c.answer;
    if (size_t at = answer.find("STATE"); at != std::string::npos)
      answer.replace(at, 5, Privacy()->pendingLoginState);
    const std::string state = Privacy()->pendingLoginState;
    Answer(answer);
    EXPECT_EQ(LoginSent(), c.sent);
    EXPECT_TRUE(engine::Log::ContainsSince(mark_, "OnWxLoginResult:"));
    // Neither the code nor the state is written to the log.
    for (const std::string& line : engine::Log::Since(mark_)) {
      EXPECT_EQ(line.find("desk-a1"), std::string::npos) << line;
      if (!state.empty()) {
        EXPECT_EQ(line.find(state), std::string::npos) << line;
      }
    }
    ASSERT_TRUE(StepUntil([this] { return engine_->Get<engine::HttpClient>().pending() == 0; }));
    EXPECT_NE(Panel("PanelPrivacy"), nullptr);  // nothing here closes the panel
  }
  // The answer that logged in ended the request: the same answer again is not heard.
  Answer(R"({"EVENT_ID":"EVENT_WX_LOGIN","errCode":0,"code":"desk-a1"})");
  EXPECT_FALSE(LoginSent());
}

TEST_F(PrivacyLoginAnswerTest, AnswersAfterThePanelWentAreNotHeard) {
  Do("tap PanelPrivacy@ClickDisAgree");
  Do("frames 1");
  Answer(R"({"EVENT_ID":"EVENT_WX_LOGIN","errCode":0,"code":"desk-a1"})");
  EXPECT_FALSE(LoginSent());
  EXPECT_EQ(engine::EventBus::ListenerCount(Events::EVENT_WX_LOGIN), 0u);
}

}  // namespace
