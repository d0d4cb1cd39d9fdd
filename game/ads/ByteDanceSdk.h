// Our interface to the ByteDance ad SDK (rewarded and full-screen videos). On a phone it wraps the
// platform library; on the desktop the ad stage stands in for it; tests use the recording double.
// The SDK calls the notices of a load on any thread.
#pragma once

#include <functional>
#include <string>

/// What a video request asks for.
struct ByteDanceAdSlot {
  std::string codeId;  ///< placement code
  bool supportDeepLink = true;
  int imageWidth = 1080;  ///< accepted image size
  int imageHeight = 1920;
  std::string userId;      ///< rewarded only: the device's identifier
  std::string mediaExtra;  ///< rewarded only
  bool vertical = true;
};

/// The notices of one video: its load, then what happens while it is shown.
struct ByteDanceVideoNotices {
  std::function<void(int code, const std::string& message)> onError;  ///< the load failed
  std::function<void(int videoId)> onLoaded;                          ///< ready to show
  std::function<void()> onCached;
  std::function<void()> onShow;
  std::function<void()> onComplete;  ///< played to its end
  std::function<void()> onSkipped;
  std::function<void()> onClose;
  std::function<void()> onVideoError;
  std::function<void(bool verify, int amount, const std::string& name)> onRewardVerify;  ///< rewarded only
};

class ByteDanceSdk {
 public:
  enum class VideoKind { Reward, FullScreen };
  virtual ~ByteDanceSdk() = default;
  virtual std::string Version() = 0;
  /// Requests a video; the answer comes through `notices`.
  virtual void LoadVideo(VideoKind kind, const ByteDanceAdSlot& slot, ByteDanceVideoNotices notices) = 0;
  /// Shows a loaded video (its id from onLoaded).
  virtual void ShowVideo(int videoId) = 0;
  /// Removes the native banner view of the host's native-ad manager.
  virtual void RemoveBannerView() = 0;

  /// The SDK in use: the one installed, else the desktop stand-in.
  static ByteDanceSdk& Current();
  /// Puts `sdk` in use (not owned; null goes back to the desktop stand-in).
  static void Install(ByteDanceSdk* sdk);
};
