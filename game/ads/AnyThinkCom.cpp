/*
 * Drives the mediation SDK: Start initialises it when configured, and a successful init preloads
 * the first rewarded video. Each ad kind installs its listener on its first load, before the
 * request goes out. The listeners only post to AdSdkInbox, and the handlers then work on the main
 * loop with the adapter found there. Banners and full-screen ads are shown from their load notice,
 * while a rewarded video waits for ShowRewardVideo.
 */
#include "ads/AnyThinkCom.h"

#include <string>

#include "ads/AdAdapterInstance.h"
#include "ads/AdSdkInbox.h"
#include "ads/AnyThinkSdk.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "shell/Config.h"

engine::Ref<AnyThinkCom> AnyThinkCom::instance;

namespace {

void AnyThinkLog(const std::string& text) { engine::Log::Debug("AnyThinkCom:", text); }

// An SDK notice runs on the main loop, on the adapter alive then (none: it is dropped).
template <class Fn>
void OnAnyThinkMainLoop(Fn fn) {
  // The posted closure holds `fn` by value and no adapter pointer, so an adapter destroyed between
  // the post and the run is not reached through a stale address.
  AdSdkInbox::Post([fn] {
    if (AnyThinkCom* self = AnyThinkCom::instance.get()) fn(*self);
  });
}

std::string ConfigText(const char* key) { return Config::GetConfig(key, std::string()); }

}  // namespace

AnyThinkCom* AnyThinkCom::GetInstance() { return AdAdapterInstance(instance, "AnyThinkCom"); }

void AnyThinkCom::Awake() {
  // Queued notices find the adapter through this reference, so it has to be set before Start can
  // set any of them off.
  instance = this;
  node()->dontDestroyOnLoad = true;
}

void AnyThinkCom::Start() {
  if (Config::GetConfig(Config::bUseTopOnSDK, false)) initSDK();
}

void AnyThinkCom::initSDK() {
  AnyThinkLog("Developer init sdk");
  AnyThinkSdk::Current().Init(ConfigText(Config::topOnAppId), ConfigText(Config::topOnAppKey),
                              ConfigText(Config::ChannelId), [](bool ok, const std::string& message) {
                                // `message` is copied because it is a reference that need not
                                // outlive the SDK's call, while this handler runs later from the
                                // inbox.
                                OnAnyThinkMainLoop([ok, message](AnyThinkCom& self) {
                                  if (!ok) {
                                    engine::Log::Error("AnyThinkCom:",
                                                       "Developer callback SDK initFail:" + message);
                                    return;
                                  }
                                  AnyThinkLog("Developer Develop callback SDK initSuccess");
                                  // Only a successful init gets here; a failed one has returned
                                  // above without requesting a video.
                                  self.LoadRewardAd();
                                });
                              });
}

void AnyThinkCom::LoadRewardAd() {
  const std::string unit = ConfigText(Config::topOnRewardId);
  // Later calls, such as the reload after each play end, skip the setup and only request another
  // video. The flag belongs to the adapter and the listener to the SDK, so a new adapter installs
  // the listener again; the handlers name no particular adapter, so either copy serves.
  if (!rewardListenerSet_) {
    rewardListenerSet_ = true;
    AnyThinkLog("Developer init video....unitid:" + unit);
    AnyThinkRewardListener l;
    l.onLoaded = [](const std::string&) {
      OnAnyThinkMainLoop([](AnyThinkCom&) { AnyThinkLog("Developer onRewardedVideoAdLoaded------"); });
    };
    l.onLoadFail = [](const std::string&, const std::string& code, const std::string& message) {
      OnAnyThinkMainLoop([code, message](AnyThinkCom&) {
        engine::Log::Error("AnyThinkCom:",
                           "Developer onRewardedVideoAdLoadFail------:code" + code + "--message:" + message);
      });
    };
    l.onPlayStart = [](const std::string&) {
      OnAnyThinkMainLoop([](AnyThinkCom&) { AnyThinkLog("Developer onRewardedVideoAdPlayStart------"); });
    };
    l.onPlayEnd = [](const std::string&) {
      OnAnyThinkMainLoop([](AnyThinkCom& self) {
        AnyThinkLog("Developer onRewardedVideoAdPlayEnd------");
        // Payment hangs on the play end alone. The onReward and onClosed handlers only log, so an
        // SDK that sends all three notices for one video still causes a single Pay here.
        self.reward.Pay();
        self.LoadRewardAd();
      });
    };
    l.onPlayFail = [](const std::string&, const std::string& code, const std::string& message) {
      OnAnyThinkMainLoop([code, message](AnyThinkCom&) {
        engine::Log::Error("AnyThinkCom:",
                           "Developer onRewardedVideoAdPlayFail------code:" + code + "---message:" + message);
      });
    };
    l.onClosed = [](const std::string&, bool isReward) {
      OnAnyThinkMainLoop([isReward](AnyThinkCom&) {
        AnyThinkLog(std::string("Developer onRewardedVideoAdPlayClosed------isReward:") +
                    (isReward ? "True" : "False"));
      });
    };
    l.onClicked = [](const std::string&) {
      OnAnyThinkMainLoop([](AnyThinkCom&) { AnyThinkLog("Developer onRewardVideoAdPlayClicked------"); });
    };
    l.onReward = [](const std::string&) {
      OnAnyThinkMainLoop([](AnyThinkCom&) { AnyThinkLog("Developer onReward------"); });
    };
    AnyThinkSdk::Current().SetRewardListener(std::move(l));
  }
  AnyThinkSdk::Current().LoadReward(unit);
}

bool AnyThinkCom::isReady() {
  const bool ready = AnyThinkSdk::Current().IsRewardReady(ConfigText(Config::topOnRewardId));
  AnyThinkLog(std::string("Developer isReady video....") + (ready ? "True" : "False"));
  return ready;
}

// Returns without a result: what becomes of the video is reported through the listener that
// LoadRewardAd installed, so a load has to come first.
void AnyThinkCom::ShowRewardVideo() {
  AnyThinkLog("Developer show video....");
  AnyThinkSdk::Current().ShowReward(ConfigText(Config::topOnRewardId));
}

void AnyThinkCom::cleanad() {
  AnyThinkLog("Developer cleanad ....");
  AnyThinkSdk::Current().CleanReward(ConfigText(Config::topOnRewardId));
}

void AnyThinkCom::LoadBannerAd() {
  // Marks the banner as wanted until a remove or hide clears it. The load handler reads the flag
  // when it runs, not when the SDK answered: after LoadBannerAd and then hideBannerAd, a load
  // notice handled next finds false and removes the banner instead of showing it.
  bShowBanner = true;
  const std::string unit = ConfigText(Config::topOnBannerId);
  if (!bannerListenerSet_) {
    bannerListenerSet_ = true;
    AnyThinkBannerListener l;
    l.onLoad = [](const std::string& loaded) {
      OnAnyThinkMainLoop([loaded](AnyThinkCom& self) {
        AnyThinkLog("Developer callback onAdLoad :" + loaded);
        // A hide that came before the load finished wins.
        if (self.bShowBanner)
          self.ShowBannerAd();
        else
          self.removeBannerAd();
      });
    };
    l.onLoadFail = [](const std::string& failed, const std::string& code, const std::string& message) {
      OnAnyThinkMainLoop([failed, code, message](AnyThinkCom&) {
        engine::Log::Error("AnyThinkCom:", "Developer callback onAdLoadFail : : " + failed +
                                               "--code:" + code + "--msg:" + message);
      });
    };
    l.onImpress = [](const std::string& shown) {
      OnAnyThinkMainLoop([shown](AnyThinkCom&) { AnyThinkLog("Developer callback onAdImpress :" + shown); });
    };
    l.onClose = [](const std::string& closed) {
      OnAnyThinkMainLoop([closed](AnyThinkCom&) { AnyThinkLog("Developer callback onAdClose :" + closed); });
    };
    AnyThinkSdk::Current().SetBannerListener(std::move(l));
  }
  AnyThinkSdk::Current().LoadBanner(unit, 960, 480);
}

// Leaves bShowBanner as it is, because that flag records what callers asked for through load,
// remove and hide.
void AnyThinkCom::ShowBannerAd() { AnyThinkSdk::Current().ShowBanner(ConfigText(Config::topOnBannerId)); }

void AnyThinkCom::removeBannerAd() {
  // Cleared so that a load still under way does not bring the banner back when its notice is
  // handled.
  bShowBanner = false;
  AnyThinkSdk::Current().RemoveBanner(ConfigText(Config::topOnBannerId));
}

void AnyThinkCom::hideBannerAd() {
  // A hide during a load ends in a removal: the load handler sees the cleared flag and calls
  // removeBannerAd.
  bShowBanner = false;
  AnyThinkSdk::Current().HideBanner(ConfigText(Config::topOnBannerId));
}

// Loads and shows in one request. The load handler calls ShowFullAd as soon as it runs, and unlike
// the banner there is no flag by which a caller can call it off in between.
void AnyThinkCom::LoadFullAd() {
  if (!fullListenerSet_) {
    fullListenerSet_ = true;
    AnyThinkFullListener l;
    l.onLoad = [](const std::string& loaded) {
      OnAnyThinkMainLoop([loaded](AnyThinkCom& self) {
        AnyThinkLog("Developer callback onInterstitialAdLoad :" + loaded);
        self.ShowFullAd();
      });
    };
    l.onLoadFail = [](const std::string& failed, const std::string& code, const std::string& message) {
      OnAnyThinkMainLoop([failed, code, message](AnyThinkCom&) {
        engine::Log::Error("AnyThinkCom:", "Developer callback onInterstitialAdLoadFail :" + failed +
                                               " code:" + code + " message:" + message);
      });
    };
    l.onShow = [](const std::string& shown) {
      OnAnyThinkMainLoop(
          [shown](AnyThinkCom&) { AnyThinkLog("Developer callback onInterstitialAdShow :" + shown); });
    };
    l.onClose = [](const std::string& closed) {
      OnAnyThinkMainLoop(
          [closed](AnyThinkCom&) { AnyThinkLog("Developer callback onInterstitialAdClose :" + closed); });
    };
    AnyThinkSdk::Current().SetFullListener(std::move(l));
  }
  AnyThinkSdk::Current().LoadFull(ConfigText(Config::topOnFullId));
}

void AnyThinkCom::ShowFullAd() { AnyThinkSdk::Current().ShowFull(ConfigText(Config::topOnFullId)); }

REGISTER_COMPONENT(AnyThinkCom) {}
