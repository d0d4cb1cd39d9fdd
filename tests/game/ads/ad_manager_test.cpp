// The ad entry point. Without ads, banners and full videos ask nothing and rewarded requests are
// granted at once (a product with ads still tells the platform side its network choice). With ads,
// rewarded videos go through every route with every outcome, on recording doubles of the host and
// the two SDKs: the adapter and placement used, and exactly one reward for a completed video, none
// for the rest. Also the pending slot's rules, notices from other threads, and the shared banner.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ads/ADConst.h"
#include "ads/ADManager.h"
#include "ads/AdSdkInbox.h"
#include "ads/AnyThinkCom.h"
#include "ads/ConfigManager.h"
#include "ads/DesktopAdStage.h"
#include "ads/GDTCom.h"
#include "ads/MyByteCode.h"
#include "ads/RecordingAdSdks.h"
#include "game/support/shell_fixture.h"
#include "platform/DesktopHostBridge.h"
#include "platform/RecordingHostBridge.h"

namespace {

class ADManagerTest : public ShellTest {
 protected:
  RecordingHostBridge host_;
  ScopedHostBridge scope_{host_};
};

TEST_F(ADManagerTest, RewardIsGrantedAtOnceWithTheRequestsValues) {
  // The flavour without ads tells the host nothing; the others (ads off here, as in a non-release
  // build) still tell it the network choice, key 1 before the ad configuration arrives.
  for (const char* appId : {"com.tarnwick.idiom.pellaton", ""}) {
    SCOPED_TRACE(appId);
    const bool adFree = *appId != 0;
    Start(appId);
    host_.ClearCalls();
    std::vector<std::pair<int, std::string>> rewards;
    ADManager::ShowRewardVideo(ADConst::HINT_CODE_ID, 0, ADConst::HINT_CODE_ID,
                               [&](int type, const std::string& s) { rewards.emplace_back(type, s); });
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0], (std::pair<int, std::string>{0, "HINT_CODE_ID"}));
    EXPECT_EQ(host_.calls().empty(), adFree);
    EXPECT_EQ(host_.StaticInt("com.tarnwick.future.FutureManager", "type", -1), adFree ? -1 : 1);
    ADManager::ShowRewardVideo("", 0, "", nullptr);  // no callback: nothing to call
  }
  EXPECT_STREQ(ADConst::DOUBLE_SCORE_CODE_ID, "DOUBLE_CODE_ID");
}

TEST_F(ADManagerTest, BannersAndFullVideosAskNothingOfTheHost) {
  ADManager::ShowBanner();
  ADManager::HideBanner();
  ADManager::ShowFullVideo();
  ADManager::ShowInteraction();
  EXPECT_TRUE(host_.calls().empty());
  EXPECT_EQ(ADManager::sBannerType, -1);
}

constexpr const char* kAdRoutesConfig = R"({"release": true, "csjRewardID": "CSJ-R", "gdtRewardID": "GDT-R",
  "joomobRewardID": "JOO-R", "csjBannerID": "CSJ-B", "gdtBannerID": "GDT-B", "csjFullID": "CSJ-F",
  "topOnRewardId": "TOP-R", "topOnBannerId": "TOP-B", "topOnFullId": "TOP-F", "bUseTopOnSDK": %s})";

class AdRoutesTest : public ShellTest {
 public:
  RecordingHostBridge host_;
  ScopedHostBridge scope_{host_};
  RecordingByteDanceSdk byteDance_;
  RecordingAnyThinkSdk anyThink_;
  std::vector<std::string> paid_;

  void SetUp() override {
    ShellTest::SetUp();
    ByteDanceSdk::Install(&byteDance_);
    AnyThinkSdk::Install(&anyThink_);
    UseAds(false);
  }
  void TearDown() override {
    ShellTest::TearDown();
    AdSdkInbox::Clear();
    ByteDanceSdk::Install(nullptr);
    AnyThinkSdk::Install(nullptr);
  }

  void UseAds(bool mediation) {
    char text[512];
    snprintf(text, sizeof text, kAdRoutesConfig, mediation ? "true" : "false");
    Config::Clear();
    ASSERT_TRUE(Config::Load(text));
  }
  void UseRewardKey(int key) {
    ConfigManager::getInstance()->ApplyReply(
        "", R"({"rewardEntities":[{"key":)" + std::to_string(key) + R"(,"weight":10}]})");
  }
  ADManager::RewardCallback Pays(std::string name) {
    return [this, name](int type, const std::string& s) {
      paid_.push_back(name + ":" + std::to_string(type) + s);
    };
  }
  void Frame() { engine_->Step(); }
};

enum class AdEnd { Complete, Skip, Fail, NoAnswer };

// What each network sends for an outcome; `reward` is the one notice that earns it, sent last.
struct AdRouteNotices {
  std::function<void()> before;
  std::function<void()> reward;
};

TEST_F(AdRoutesTest, EveryRouteAndOutcomePaysOnlyACompletedVideoOnce) {
  struct Route {
    const char* name;
    int key;  // 0: the mediation SDK
    std::function<bool(AdRoutesTest&)> requested;
  };
  const std::string fm = hostclass::kFutureManager;
  auto hostAsked = [fm](const char* code) {
    return [fm, code](AdRoutesTest& t) {
      auto calls = t.host_.CallsOf(fm, "showRewardVideo");
      return calls.size() == 1 && calls[0].args == std::vector<std::string>{code} &&
             t.byteDance_.calls.empty();
    };
  };
  const Route routes[] = {
      {"bytedance", 1,
       [fm](AdRoutesTest& t) {
         return t.byteDance_.calls == std::vector<std::string>{"LoadVideo Reward CSJ-R"} &&
                t.host_.CallsOf(fm, "showRewardVideo").empty();
       }},
      {"tencent", 2, hostAsked("GDT-R")},
      {"joomob", 3, hostAsked("JOO-R")},
      {"md", 4, hostAsked("")},
      {"other key", 9,
       [](AdRoutesTest& t) {
         return t.byteDance_.calls == std::vector<std::string>{"LoadVideo Reward CSJ-R"};
       }},
      {"mediation", 0,
       [](AdRoutesTest& t) {
         return t.anyThink_.calls == std::vector<std::string>{"ShowReward TOP-R"} &&
                t.byteDance_.calls.empty();
       }},
  };
  const AdEnd ends[] = {AdEnd::Complete, AdEnd::Skip, AdEnd::Fail, AdEnd::NoAnswer};
  for (const Route& route : routes) {
    for (AdEnd end : ends) {
      SCOPED_TRACE(std::string(route.name) + " outcome " + std::to_string(int(end)));
      Restart();
      UseAds(route.key == 0);
      UseRewardKey(route.key == 0 ? 1 : route.key);
      host_.ClearCalls();
      byteDance_ = {};
      anyThink_ = {};
      anyThink_.rewardReady = true;
      paid_.clear();
      if (route.key == 0) {  // the mediation starts and preloads a video first
        AnyThinkCom::GetInstance();
        Frame();
        Frame();
        anyThink_.calls.clear();
      }

      ADManager::ShowRewardVideo("", 0, "s", Pays("act"));
      EXPECT_TRUE(route.requested(*this));

      AdRouteNotices n;
      if (route.key == 0) {
        AnyThinkRewardListener l = anyThink_.reward;
        n.before = [l, end] {
          if (end == AdEnd::Fail) l.onPlayFail("TOP-R", "1", "no fill");
          if (end == AdEnd::Complete || end == AdEnd::Skip) {
            l.onPlayStart("TOP-R");
            l.onReward("TOP-R");  // the reward notice itself grants nothing
            l.onClosed("TOP-R", end == AdEnd::Complete);
          }
        };
        if (end == AdEnd::Complete) n.reward = [l] { l.onPlayEnd("TOP-R"); };
      } else if (route.key == 1 || route.key == 9) {
        ByteDanceVideoNotices load = byteDance_.loads.at(0);
        n.before = [this, load, end] {
          if (end == AdEnd::Fail) load.onError(40001, "no fill");
          if (end == AdEnd::Complete || end == AdEnd::Skip) {
            load.onLoaded(7);
            Frame();
            EXPECT_EQ(byteDance_.calls.back(), "ShowVideo 7");
            load.onShow();
            if (end == AdEnd::Skip) load.onSkipped();
            if (end == AdEnd::Complete) load.onComplete();
            load.onClose();
          }
        };
        if (end == AdEnd::Complete) n.reward = [load] { load.onRewardVerify(true, 1, "energy"); };
      } else {
        // The host's activity notices (listener) pay nothing; only the network's reward result does.
        n.before = [end] {
          if (end != AdEnd::NoAnswer) HostInbox::PostNotice("onRVAdShow");
          if (end == AdEnd::Complete) HostInbox::PostNotice("onRVAdVideoComplete");
          if (end == AdEnd::Skip) HostInbox::PostNotice("onRVAdVideoSkipped");
          if (end == AdEnd::Fail) HostInbox::PostNotice("onRVError");
        };
        const char* eventId = route.key == 2   ? "EVENT_ID_REWARD_GDT"
                              : route.key == 3 ? "EVENT_ID_REWARD_JOOMOB"
                                               : "EVENT_ID_REWARD_MD";
        if (end == AdEnd::Complete)
          n.reward = [eventId] { HostInbox::PostResult(std::string(R"({"EVENT_ID":")") + eventId + "\"}"); };
      }
      n.before();
      Frame();
      EXPECT_TRUE(paid_.empty());
      if (n.reward) {
        n.reward();
        Frame();
        EXPECT_EQ(paid_, std::vector<std::string>{"act:0s"});
        n.reward();  // the network repeats its notice
        Frame();
      }
      EXPECT_EQ(paid_.size(), end == AdEnd::Complete ? 1u : 0u);
    }
  }
}

TEST_F(AdRoutesTest, ALaterRequestReplacesThePendingOneAndAStrayNoticePaysNothing) {
  UseRewardKey(2);
  HostInbox::PostResult(R"({"EVENT_ID":"EVENT_ID_REWARD_GDT"})");  // nothing asked for yet
  Frame();
  ADManager::ShowRewardVideo("", 0, "a", Pays("first"));
  ADManager::ShowRewardVideo("", 5, "b", Pays("second"));
  HostInbox::PostResult(R"({"EVENT_ID":"EVENT_ID_REWARD_GDT"})");
  HostInbox::PostResult(R"({"EVENT_ID":"EVENT_ID_REWARD_JOOMOB"})");  // another network's result
  Frame();
  EXPECT_EQ(paid_, std::vector<std::string>{"second:5b"});
}

TEST_F(AdRoutesTest, NoticesFromAnSdkThreadAreHandledOnTheNextFrame) {
  ADManager::ShowRewardVideo("", 0, "s", Pays("act"));
  ByteDanceVideoNotices load = byteDance_.loads.at(0);
  std::thread sdk([load] {
    load.onLoaded(3);
    load.onComplete();
    load.onRewardVerify(true, 1, "energy");
  });
  sdk.join();
  EXPECT_TRUE(paid_.empty());
  EXPECT_EQ(MyByteCode::GetInstance()->rewardAd, 0);
  Frame();
  EXPECT_EQ(paid_, std::vector<std::string>{"act:0s"});
  EXPECT_EQ(byteDance_.calls.back(), "ShowVideo 3");
  Frame();
  EXPECT_EQ(paid_.size(), 1u);
}

TEST_F(AdRoutesTest, AnUnverifiedRewardPaysNothing) {
  ADManager::ShowRewardVideo("", 0, "s", Pays("act"));
  byteDance_.loads.at(0).onRewardVerify(false, 0, "");
  Frame();
  EXPECT_TRUE(paid_.empty());
  byteDance_.loads.at(0).onRewardVerify(true, 1, "energy");  // the slot is still pending
  Frame();
  EXPECT_EQ(paid_.size(), 1u);
}

TEST_F(AdRoutesTest, MediationWithoutAReadyVideoOnlyLoads) {
  UseAds(true);
  ADManager::ShowRewardVideo("", 0, "s", Pays("act"));
  EXPECT_EQ(anyThink_.calls, std::vector<std::string>{"LoadReward TOP-R"});
  Frame();  // starts the SDK, which preloads a video
  Frame();
  EXPECT_EQ(anyThink_.calls, (std::vector<std::string>{"LoadReward TOP-R", "Init  ", "LoadReward TOP-R"}));
  anyThink_.rewardReady = true;
  ADManager::ShowRewardVideo("", 0, "s", Pays("act"));
  EXPECT_EQ(anyThink_.calls.back(), "ShowReward TOP-R");
  anyThink_.reward.onPlayEnd("TOP-R");
  Frame();
  EXPECT_EQ(paid_.size(), 1u);
  EXPECT_EQ(anyThink_.calls.back(), "LoadReward TOP-R");  // the next video is preloaded
}

TEST_F(AdRoutesTest, TheHostBannerIsOneForAllItsAdaptersAndComesBackAfterAPause) {
  const std::string fm = hostclass::kFutureManager;
  ConfigManager::getInstance()->ApplyReply("", R"({"bannerEntities":[{"key":2,"weight":10}]})");
  ADManager::ShowBanner();
  EXPECT_EQ(ADManager::sBannerType, 2);
  ASSERT_EQ(host_.CallsOf(fm, "showBanner").size(), 1u);
  EXPECT_EQ(host_.CallsOf(fm, "showBanner")[0].args, (std::vector<std::string>{"GDT-B", "600", "0"}));

  engine_->SetPaused(true);
  EXPECT_EQ(host_.CallsOf(fm, "hideBanner").size(), 1u);
  engine_->SetPaused(false);
  EXPECT_EQ(host_.CallsOf(fm, "showBanner").size(), 2u);
  EXPECT_EQ(host_.CallsOf(fm, "showBanner")[1].args, (std::vector<std::string>{"GDT-B", "600", "0"}));

  // A hide through another adapter (an interstitial request hides the ByteDance banner) ends the
  // one banner the host has: a resume does not bring it back.
  ADManager::ShowInteraction();
  engine_->SetPaused(true);
  engine_->SetPaused(false);
  EXPECT_EQ(host_.CallsOf(fm, "showBanner").size(), 2u);
  EXPECT_FALSE(GDTCom::GetInstance()->hasShowBanner);
}

TEST_F(AdRoutesTest, AMediationBannerHiddenBeforeItLoadedIsRemoved) {
  UseAds(true);
  ADManager::ShowBanner();
  ADManager::HideBanner();
  anyThink_.reward = {};
  anyThink_.banner.onLoad("TOP-B");
  Frame();
  anyThink_.calls.resize(3);  // then the SDK starts
  EXPECT_EQ(anyThink_.calls, (std::vector<std::string>{"LoadBanner TOP-B 960x480", "RemoveBanner TOP-B",
                                                       "RemoveBanner TOP-B"}));
}

TEST_F(AdRoutesTest, FullVideosGoToByteDanceOrTheMediation) {
  ADManager::ShowFullVideo();
  EXPECT_EQ(byteDance_.calls, std::vector<std::string>{"LoadVideo FullScreen CSJ-F"});
  UseAds(true);
  ADManager::ShowFullVideo();
  EXPECT_EQ(anyThink_.calls, std::vector<std::string>{"LoadFull TOP-F"});
}

// The desktop host plays a host network's video on the ad stage and answers with the network's reward
// result only when it was watched to its end; videos queue behind each other.
TEST_F(AdRoutesTest, TheDesktopHostPaysAHostNetworksVideoOnlyWhenWatched) {
  ScopedHostBridge desktop(DesktopHostBridge::Process());
  engine::Node::Create("AdStage")->AddComponent<DesktopAdStage>();
  UseRewardKey(3);
  DesktopAdStage::next = {DesktopAdStage::Outcome::Skip, 2};
  ADManager::ShowRewardVideo("", 0, "skipped", Pays("act"));
  DesktopAdStage::next = {DesktopAdStage::Outcome::Complete, 2};
  ADManager::ShowRewardVideo("", 0, "watched", Pays("act"));
  engine_->StepSeconds(1.5f);  // the first is skipped halfway; the second starts
  EXPECT_TRUE(paid_.empty());
  engine_->StepSeconds(2.1f);
  EXPECT_EQ(paid_, std::vector<std::string>{"act:0watched"});
  DesktopAdStage::instance.get()->ClickClose();
  DesktopAdStage::next = {DesktopAdStage::Outcome::Fail, 2};
  ADManager::ShowRewardVideo("", 0, "failed", Pays("act"));
  engine_->StepSeconds(3);
  EXPECT_EQ(paid_.size(), 1u);
}

}  // namespace
