// The desktop stand-ins of the ByteDance and mediation SDKs: their videos and banners play on the
// desktop ad stage. Like the real SDKs they answer on their own (here: at once, from the caller's
// thread); the adapters move each notice to the main loop.
#include <map>
#include <memory>

#include "ads/AnyThinkSdk.h"
#include "ads/ByteDanceSdk.h"
#include "ads/DesktopAdStage.h"
#include "engine/core/log.h"

namespace {

// Whether a load succeeds; logs why not.
bool DesktopAdLoads(int& code, std::string& message) {
  // The stage is checked first, so a missing one reports -2 even when the next outcome is set to
  // Fail.
  if (!DesktopAdStage::instance.get()) {
    code = -2;
    message = "no ad stage on the screen";
    return false;
  }
  if (DesktopAdStage::next.outcome == DesktopAdStage::Outcome::Fail) {
    code = -1;
    message = "desktop ad failed to load";
    return false;
  }
  return true;
}

// Each load asks this before DesktopAdLoads, which tests only for Fail and would take NoAnswer for
// a success. A load that gets no answer returns without calling any notice, neither loaded nor
// failed.
bool DesktopAdAnswers() { return DesktopAdStage::next.outcome != DesktopAdStage::Outcome::NoAnswer; }

// Keeps loaded videos in a map by id until they are shown. LoadVideo reports its result from
// inside the call, and ShowVideo takes the entry out, so one load allows one showing.
class DesktopByteDanceSdk : public ByteDanceSdk {
 public:
  std::string Version() override { return "desktop"; }

  void LoadVideo(VideoKind kind, const ByteDanceAdSlot&, ByteDanceVideoNotices notices) override {
    if (!DesktopAdAnswers()) return;
    int code = 0;
    std::string message;
    if (!DesktopAdLoads(code, message)) {
      if (notices.onError) notices.onError(code, message);
      return;
    }
    // Ids count up from 1 and are not handed out again after a showing, so an old id finds nothing
    // instead of another video.
    const int id = ++lastId_;
    loaded_[id] = {kind, std::move(notices)};
    if (loaded_[id].notices.onLoaded) loaded_[id].notices.onLoaded(id);
  }

  void ShowVideo(int videoId) override {
    auto it = loaded_.find(videoId);
    DesktopAdStage* stage = DesktopAdStage::instance.get();
    // An unknown or already shown id is ignored without a notice. So is a call with no stage, but
    // then the entry stays in the map and can be shown later.
    if (it == loaded_.end() || !stage) return;
    const VideoKind kind = it->second.kind;
    // Moved out first because the erase destroys the entry. The callbacks below carry their own
    // copies, as the stage may call them after this method has returned.
    ByteDanceVideoNotices n = std::move(it->second.notices);
    loaded_.erase(it);
    const bool rewarded = kind == VideoKind::Reward;
    stage->PlayVideo(rewarded ? DesktopAdStage::VideoKind::Reward : DesktopAdStage::VideoKind::FullScreen,
                     {n.onShow,
                      [n, rewarded](bool completed) {
                        // A video that is not completed reports onSkipped alone. A completed
                        // rewarded one reports onComplete and then onRewardVerify(true, 1,
                        // "reward"); a completed full-screen one reports onComplete only.
                        if (!completed) {
                          if (n.onSkipped) n.onSkipped();
                          return;
                        }
                        if (n.onComplete) n.onComplete();
                        if (rewarded && n.onRewardVerify) n.onRewardVerify(true, 1, "reward");
                      },
                      n.onClose});
  }

  void RemoveBannerView() override {}

 private:
  struct Loaded {
    VideoKind kind;
    ByteDanceVideoNotices notices;
  };
  int lastId_ = 0;
  std::map<int, Loaded> loaded_;
};

// Keeps one listener per ad kind and a ready flag each for rewarded and full-screen ads. The unit
// is only echoed back in the notices, so loading one rewarded unit makes IsRewardReady true for
// any other as well. Load results are reported from inside the load call.
class DesktopAnyThinkSdk : public AnyThinkSdk {
 public:
  void Init(const std::string&, const std::string&, const std::string&,
            std::function<void(bool, const std::string&)> done) override {
    // The identifiers are ignored, so the desktop runs without a configured app id or key.
    if (done) done(true, "");
  }
  void SetRewardListener(AnyThinkRewardListener listener) override { reward_ = std::move(listener); }
  void SetBannerListener(AnyThinkBannerListener listener) override { banner_ = std::move(listener); }
  void SetFullListener(AnyThinkFullListener listener) override { full_ = std::move(listener); }

  void LoadReward(const std::string& unit) override {
    if (!DesktopAdAnswers()) return;
    int code = 0;
    std::string message;
    if (!DesktopAdLoads(code, message)) {
      if (reward_.onLoadFail) reward_.onLoadFail(unit, std::to_string(code), message);
      return;
    }
    // Set before the notice, so a listener that asks IsRewardReady from inside onLoaded gets true.
    rewardReady_ = true;
    if (reward_.onLoaded) reward_.onLoaded(unit);
  }
  bool IsRewardReady(const std::string&) override { return rewardReady_; }
  void ShowReward(const std::string& unit) override {
    DesktopAdStage* stage = DesktopAdStage::instance.get();
    // Without a stage the flag is left set, so the loaded video can still be shown once there is
    // one.
    if (!rewardReady_ || !stage) return;
    // Used up when play starts, not when it ends: the next showing needs another LoadReward.
    rewardReady_ = false;
    // The callbacks work on a copy, so a SetRewardListener during playback does not change who
    // hears about this video.
    AnyThinkRewardListener l = reward_;
    // The end and close callbacks are separate closures and need one common value: the end
    // callback sets it, and the close callback passes it on as `isReward`. A video closed early
    // leaves it false.
    auto earned = std::make_shared<bool>(false);
    stage->PlayVideo(DesktopAdStage::VideoKind::Reward, {[l, unit] {
                                                           if (l.onPlayStart) l.onPlayStart(unit);
                                                         },
                                                         [l, unit, earned](bool completed) {
                                                           // A video broken off gives neither onReward nor
                                                           // onPlayEnd, so an adapter that pays at the play end
                                                           // pays nothing for it.
                                                           if (!completed) return;
                                                           *earned = true;
                                                           if (l.onReward) l.onReward(unit);
                                                           if (l.onPlayEnd) l.onPlayEnd(unit);
                                                         },
                                                         [l, unit, earned] {
                                                           if (l.onClosed) l.onClosed(unit, *earned);
                                                         }});
  }
  void CleanReward(const std::string&) override { rewardReady_ = false; }

  // The size is ignored and nothing appears yet; the stage's banner is switched on by ShowBanner.
  // No ready flag is kept for banners.
  void LoadBanner(const std::string& unit, int, int) override {
    if (!DesktopAdAnswers()) return;
    int code = 0;
    std::string message;
    if (!DesktopAdLoads(code, message)) {
      if (banner_.onLoadFail) banner_.onLoadFail(unit, std::to_string(code), message);
      return;
    }
    if (banner_.onLoad) banner_.onLoad(unit);
  }
  void ShowBanner(const std::string&) override { SetStageBanner(true); }
  // Removing and hiding come to the same on the stage, so a later ShowBanner brings the banner
  // back without a new load.
  void RemoveBanner(const std::string&) override { SetStageBanner(false); }
  void HideBanner(const std::string&) override { SetStageBanner(false); }

  void LoadFull(const std::string& unit) override {
    if (!DesktopAdAnswers()) return;
    int code = 0;
    std::string message;
    if (!DesktopAdLoads(code, message)) {
      if (full_.onLoadFail) full_.onLoadFail(unit, std::to_string(code), message);
      return;
    }
    // Set before the notice, because ShowFull does nothing while the flag is false, and a listener
    // may show the ad straight from onLoad.
    fullReady_ = true;
    if (full_.onLoad) full_.onLoad(unit);
  }
  void ShowFull(const std::string& unit) override {
    DesktopAdStage* stage = DesktopAdStage::instance.get();
    if (!fullReady_ || !stage) return;
    fullReady_ = false;
    AnyThinkFullListener l = full_;
    // The middle callback is null because AnyThinkFullListener has no notice that tells a
    // completed ad from a skipped one.
    stage->PlayVideo(DesktopAdStage::VideoKind::FullScreen, {[l, unit] {
                                                               if (l.onShow) l.onShow(unit);
                                                             },
                                                             nullptr,
                                                             [l, unit] {
                                                               if (l.onClose) l.onClose(unit);
                                                             }});
  }

 private:
  // With no stage the request is dropped and not remembered, so a stage that appears later is not
  // told of it.
  static void SetStageBanner(bool shown) {
    if (DesktopAdStage* stage = DesktopAdStage::instance.get()) stage->SetBanner(shown);
  }
  AnyThinkRewardListener reward_;
  AnyThinkBannerListener banner_;
  AnyThinkFullListener full_;
  bool rewardReady_ = false;
  bool fullReady_ = false;
};

ByteDanceSdk* installedByteDanceSdk = nullptr;
AnyThinkSdk* installedAnyThinkSdk = nullptr;

}  // namespace

ByteDanceSdk& ByteDanceSdk::Current() {
  // Built on first use and kept while another SDK is installed, so its loaded videos and id
  // counter are still there on going back.
  static DesktopByteDanceSdk desktop;
  return installedByteDanceSdk ? *installedByteDanceSdk : desktop;
}

void ByteDanceSdk::Install(ByteDanceSdk* sdk) { installedByteDanceSdk = sdk; }

AnyThinkSdk& AnyThinkSdk::Current() {
  static DesktopAnyThinkSdk desktop;
  // Chosen anew at each call, so an Install takes effect with the next Current(). Listeners and
  // ready flags stay with the SDK object they were set on and are not carried over.
  return installedAnyThinkSdk ? *installedAnyThinkSdk : desktop;
}

void AnyThinkSdk::Install(AnyThinkSdk* sdk) { installedAnyThinkSdk = sdk; }
