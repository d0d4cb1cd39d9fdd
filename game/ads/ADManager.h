// The one entry point panels ask for ads: banners while some panels are shown, full-screen videos at
// fixed points, rewarded videos that call the requester back once watched. Each request goes to the
// network chosen by weight (or to the mediation SDK when the local configuration says so). Without
// ads (ad-free flavour, audit or non-release build) banners and full videos are skipped and a
// rewarded request is granted at once.
#pragma once

#include <string>

#include "ads/AdRewardSlot.h"

class ADManager {
 public:
  /// Reward callback: the request's `type` and `strParam`, handed back unchanged.
  using RewardCallback = AdRewardCallback;

  static constexpr const char* logName = "ADManager";  ///< prefix of the log lines
  static constexpr int TYPE_CSJ = 1;                   ///< ByteDance network key
  static constexpr int TYPE_GDT = 2;                   ///< Tencent network key
  static constexpr int TYPE_JOOMOB = 3;                ///< JooMob network key
  static constexpr int TYPE_MD = 4;                    ///< MD network key
  static int sBannerType;  ///< network key of the last banner shown through the weighted route; -1 none

  /// Ads run: the flavour has ads and this is not an audit or non-release build.
  static bool IsActive();

  /// Shows the bottom banner (a dialog or one of the banner panels became visible).
  static void ShowBanner();
  /// Hides the bottom banner.
  static void HideBanner();
  /// Plays a full-screen video.
  static void ShowFullVideo();
  /// Plays a rewarded video; `act(type, strParam)` runs once it is earned (at once without ads).
  static void ShowRewardVideo(const std::string& codeId, int type, const std::string& strParam,
                              RewardCallback act);
  /// Interstitials are never requested.
  static void ShowInteraction();

  /// The banner network by weight (1 before the ad configuration arrived); tells the platform side.
  static int GetBottomBannerType();
  /// The rewarded-video network by weight (1 before the ad configuration arrived); tells the platform side.
  static int GetRewardType();
  /// Sets the platform side's static "type" of "com.tarnwick.future.FutureManager" to `type`.
  static void SetFutureTypeJava(int type);
};
