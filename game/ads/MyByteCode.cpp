/*
 * Loads and shows videos through ByteDanceSdk and turns the SDK's notices into game events and
 * reward payments. A load passes a set of notices to the SDK; onLoaded stores the video id and,
 * with bAutoPlay on, shows it at once, otherwise a Show call must follow. Notices are posted to
 * AdSdkInbox and look up the live adapter only when they run, so they hold no pointer to the
 * adapter that made the request. Rewards are paid from onRewardVerify, not from onComplete.
 */
#include "ads/MyByteCode.h"

#include <utility>

#include "ads/AdAdapterInstance.h"
#include "ads/AdSdkInbox.h"
#include "analytics/TalkingDataAPI.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/services/device.h"
#include "shell/Events.h"

engine::Ref<MyByteCode> MyByteCode::instance;

namespace {

// An SDK notice runs on the main loop, on the adapter alive then (none: it is dropped).
template <class Fn>
std::function<void()> OnByteCodeMainLoop(Fn fn) {
  // fn is copied into both lambdas, so what it captured lives until the posted work has run. The
  // adapter is looked up inside the inner lambda, at run time rather than at posting time.
  return [fn] {
    AdSdkInbox::Post([fn] {
      if (MyByteCode* self = MyByteCode::instance.get()) fn(*self);
    });
  };
}

void SendAdShowEvent(const char* eventId) { TalkingDataAPI::getInstance()->SendEvent(eventId, 1); }

}  // namespace

MyByteCode* MyByteCode::GetInstance() { return AdAdapterInstance(instance, "MyByteCode"); }

void MyByteCode::Awake() {
  instance = this;
  HostBannerAdapter::Awake();
  engine::Log::Debug("MyByteCode Version:", ByteDanceSdk::Current().Version());
}

void MyByteCode::LoadRewardAd(const std::string& codeId) {
  // Autoplay forgets the previous id, so a new load always goes ahead. Without autoplay, a stored
  // id blocks the load; ShowRewardAd does not clear it, so CloseRewardAd or DisposeAds has to run
  // before the next one.
  if (bAutoPlay) {
    rewardAd = 0;
  } else if (rewardAd != 0) {
    engine::Log::Error("MyByteCode:", "广告已经加载");
    return;
  }
  ByteDanceAdSlot slot;
  slot.codeId = codeId;
  slot.userId = engine::Engine::Get().Get<engine::Device>().uniqueId();
  slot.mediaExtra = "media_extra";
  ByteDanceSdk::Current().LoadVideo(ByteDanceSdk::VideoKind::Reward, slot, RewardNotices());
}

void MyByteCode::ShowRewardAd() {
  // The banner view is removed first, even when no video turns out to be loaded.
  CloseNannerAd();
  if (rewardAd == 0) {
    engine::Log::Error("MyByteCode:", "请先加载广告");
    return;
  }
  ByteDanceSdk::Current().ShowVideo(rewardAd);
}

void MyByteCode::LoadFullScreenVideoAd(const std::string& codeId) {
  ByteDanceAdSlot slot;
  slot.codeId = codeId;
  ByteDanceSdk::Current().LoadVideo(ByteDanceSdk::VideoKind::FullScreen, slot, FullScreenNotices());
}

void MyByteCode::ShowFullScreenVideoAd() {
  if (fullScreenVideoAd == 0) {
    engine::Log::Error("MyByteCode:", "请先加载广告");
    return;
  }
  // The id is cleared as it is handed over, so each loaded full-screen video is shown once and a
  // second call ends in the error above.
  ByteDanceSdk::Current().ShowVideo(std::exchange(fullScreenVideoAd, 0));
}

void MyByteCode::DisposeAds() {
  // Only the stored ids are dropped; the SDK is not called. A load still under way can set them
  // again when its onLoaded runs.
  rewardAd = 0;
  fullScreenVideoAd = 0;
}

void MyByteCode::CloseNannerAd() { ByteDanceSdk::Current().RemoveBannerView(); }

// Builds the callbacks for one rewarded load. Notices without arguments are wrapped directly by
// OnByteCodeMainLoop; those with arguments wrap a lambda that captures them and call the wrapper
// at once, which is the trailing (), to post it.
ByteDanceVideoNotices MyByteCode::RewardNotices() {
  ByteDanceVideoNotices n;
  n.onError = [](int code, const std::string& message) {
    // message is captured by copy, since the reference may not outlive the SDK's call.
    OnByteCodeMainLoop([code, message](MyByteCode&) {
      engine::Log::Error("MyByteCode:", "OnRewardError: " + message + " code:" + std::to_string(code));
    })();
  };
  n.onLoaded = [](int videoId) {
    OnByteCodeMainLoop([videoId](MyByteCode& self) {
      engine::Log::Debug("MyByteCode:", "OnRewardVideoAdLoad");
      // The id must be stored before ShowRewardAd, which reads it and refuses 0. With autoplay on,
      // a loaded id of 7 leads to RemoveBannerView and then ShowVideo(7).
      self.rewardAd = videoId;
      if (self.bAutoPlay) self.ShowRewardAd();
    })();
  };
  n.onCached =
      OnByteCodeMainLoop([](MyByteCode&) { engine::Log::Debug("MyByteCode:", "OnRewardVideoCached"); });
  n.onShow = OnByteCodeMainLoop([](MyByteCode&) {
    engine::Log::Debug("MyByteCode:", "rewardVideoAd show");
    SendAdShowEvent(Events::EVENT_AD_REWARD_SHOW);
    SendAdShowEvent(Events::EVENT_AD_REWARD_SHOW_CSJ);
  });
  n.onComplete = OnByteCodeMainLoop([](MyByteCode& self) {
    SendAdShowEvent(Events::EVENT_AD_REWARD_SHOW_CSJ_COMPLETE);
    engine::Log::Debug("MyByteCode:", "rewardVideoAd complete");
    // OnAdCompleted is optional and separate from the reward: it runs at the video's end whether
    // or not the reward gets verified.
    if (self.OnAdCompleted) {
      engine::Log::Debug("MyByteCode:", "rewardVideoAd OnAdCompleted Call");
      self.OnAdCompleted();
      engine::Log::Debug("MyByteCode:", "rewardVideoAd OnAdCompleted Call End");
    } else {
      engine::Log::Debug("MyByteCode:", "rewardVideoAd OnAdCompleted Is Null");
    }
  });
  n.onRewardVerify = [](bool verify, int amount, const std::string& name) {
    OnByteCodeMainLoop([verify, amount, name](MyByteCode& self) {
      engine::Log::Debug("MyByteCode:", std::string("verify:") + (verify ? "True" : "False") +
                                            " amount:" + std::to_string(amount) + " name:" + name);
      // A reward the network did not verify is not earned.
      if (!verify) return;
      // Checked ahead of Pay so that a verified notice with nothing waiting, such as a second one,
      // is logged and pays nothing.
      if (!self.reward.Pending()) {
        engine::Log::Debug("MyByteCode:", "rewardVideoAd actionRewardCompleted Is Null");
        return;
      }
      engine::Log::Debug("MyByteCode:", "rewardVideoAd actionRewardCompleted Call");
      self.reward.Pay();
      engine::Log::Debug("MyByteCode:", "rewardVideoAd actionRewardCompleted Call End");
    })();
  };
  n.onClose =
      OnByteCodeMainLoop([](MyByteCode&) { engine::Log::Debug("MyByteCode:", "rewardVideoAd close"); });
  n.onVideoError =
      OnByteCodeMainLoop([](MyByteCode&) { engine::Log::Error("MyByteCode:", "rewardVideoAd error"); });
  // A skip is only logged; the pending reward is neither paid nor cleared here.
  n.onSkipped = OnByteCodeMainLoop(
      [](MyByteCode&) { engine::Log::Error("MyByteCode:", "rewardVideoAd OnSkippedVideo"); });
  return n;
}

// Works like RewardNotices but has no reward to pay: the notices store the id, send events or log.
// Its onComplete does not raise OnAdCompleted.
ByteDanceVideoNotices MyByteCode::FullScreenNotices() {
  ByteDanceVideoNotices n;
  n.onError = [](int code, const std::string& message) {
    OnByteCodeMainLoop([code, message](MyByteCode&) {
      engine::Log::Error("MyByteCode:", "OnFullScreenError: " + message + " code:" + std::to_string(code));
    })();
  };
  n.onLoaded = [](int videoId) {
    OnByteCodeMainLoop([videoId](MyByteCode& self) {
      engine::Log::Debug("MyByteCode:", "OnFullScreenAdLoad");
      self.fullScreenVideoAd = videoId;
      // ShowFullScreenVideoAd takes the id just stored and resets it to 0.
      if (self.bAutoPlay) self.ShowFullScreenVideoAd();
    })();
  };
  n.onCached =
      OnByteCodeMainLoop([](MyByteCode&) { engine::Log::Debug("MyByteCode:", "OnFullScreenVideoCached"); });
  n.onShow = OnByteCodeMainLoop([](MyByteCode&) {
    engine::Log::Debug("MyByteCode:", "fullScreenVideoAd show");
    SendAdShowEvent(Events::EVENT_AD_FULL_SHOW);
    SendAdShowEvent(Events::EVENT_AD_FULL_SHOW_CSJ);
  });
  n.onComplete = OnByteCodeMainLoop([](MyByteCode&) {
    engine::Log::Debug("MyByteCode:", "fullScreenVideoAd complete");
    SendAdShowEvent(Events::EVENT_AD_FULL_SHOW_CSJ_COMPLETE);
  });
  n.onClose =
      OnByteCodeMainLoop([](MyByteCode&) { engine::Log::Debug("MyByteCode:", "fullScreenVideoAd close"); });
  n.onVideoError = OnByteCodeMainLoop(
      [](MyByteCode&) { engine::Log::Debug("MyByteCode:", "fullScreenVideoAd OnVideoError"); });
  n.onSkipped = OnByteCodeMainLoop(
      [](MyByteCode&) { engine::Log::Debug("MyByteCode:", "fullScreenVideoAd OnSkippedVideo"); });
  return n;
}

REGISTER_COMPONENT(MyByteCode) {}
