// Our interface to the ad mediation SDK (TopOn/AnyThink). On a phone it wraps the platform library;
// on the desktop the ad stage stands in for it; tests use the recording double. The SDK calls the
// listeners on any thread.
#pragma once

#include <functional>
#include <string>

struct AnyThinkRewardListener {
  std::function<void(const std::string& unit)> onLoaded;
  std::function<void(const std::string& unit, const std::string& code, const std::string& message)>
      onLoadFail;
  std::function<void(const std::string& unit)> onPlayStart;
  std::function<void(const std::string& unit)> onPlayEnd;  ///< played to its end: the reward
  std::function<void(const std::string& unit, const std::string& code, const std::string& message)>
      onPlayFail;
  std::function<void(const std::string& unit, bool isReward)> onClosed;
  std::function<void(const std::string& unit)> onClicked;
  std::function<void(const std::string& unit)> onReward;
};

struct AnyThinkBannerListener {
  std::function<void(const std::string& unit)> onLoad;
  std::function<void(const std::string& unit, const std::string& code, const std::string& message)>
      onLoadFail;
  std::function<void(const std::string& unit)> onImpress;
  std::function<void(const std::string& unit)> onClose;
};

struct AnyThinkFullListener {
  std::function<void(const std::string& unit)> onLoad;
  std::function<void(const std::string& unit, const std::string& code, const std::string& message)>
      onLoadFail;
  std::function<void(const std::string& unit)> onShow;
  std::function<void(const std::string& unit)> onClose;
};

class AnyThinkSdk {
 public:
  virtual ~AnyThinkSdk() = default;
  /// Starts the SDK; `done(ok, message)` reports the outcome.
  virtual void Init(const std::string& appId, const std::string& appKey, const std::string& channel,
                    std::function<void(bool ok, const std::string& message)> done) = 0;
  virtual void SetRewardListener(AnyThinkRewardListener listener) = 0;
  virtual void SetBannerListener(AnyThinkBannerListener listener) = 0;
  virtual void SetFullListener(AnyThinkFullListener listener) = 0;
  virtual void LoadReward(const std::string& unit) = 0;
  virtual bool IsRewardReady(const std::string& unit) = 0;
  virtual void ShowReward(const std::string& unit) = 0;
  virtual void CleanReward(const std::string& unit) = 0;
  /// Loads a banner of `width` × `height` pixels.
  virtual void LoadBanner(const std::string& unit, int width, int height) = 0;
  /// Shows a loaded banner at the bottom of the screen.
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void RemoveBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;
  virtual void LoadFull(const std::string& unit) = 0;
  virtual void ShowFull(const std::string& unit) = 0;

  /// The SDK in use: the one installed, else the desktop stand-in.
  static AnyThinkSdk& Current();
  /// Puts `sdk` in use (not owned; null goes back to the desktop stand-in).
  static void Install(AnyThinkSdk* sdk);
};
