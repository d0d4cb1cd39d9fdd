// The ByteDance network: rewarded and full-screen videos through the ByteDance ad SDK, banners
// through the host's platform side. Every SDK notice is handled on the main loop; a rewarded video
// pays its request once, when the SDK verifies the reward.
#pragma once

#include <functional>
#include <string>

#include "ads/ByteDanceSdk.h"
#include "ads/HostBannerAdapter.h"

class MyByteCode : public HostBannerAdapter {
 public:
  static engine::Ref<MyByteCode> instance;  ///< the live adapter
  /// The live adapter, or a new one on its own object "MyByteCode".
  static MyByteCode* GetInstance();

  bool bAutoPlay = true;                ///< a video is shown as soon as it has loaded
  int rewardAd = 0;                     ///< the loaded rewarded video (0: none)
  int fullScreenVideoAd = 0;            ///< the loaded full-screen video (0: none)
  std::function<void()> OnAdCompleted;  ///< raised when a rewarded video played to its end

  void Awake() override;

  void LoadRewardAd(const std::string& codeId);
  void ShowRewardAd();
  void CloseRewardAd() { rewardAd = 0; }
  void LoadFullScreenVideoAd(const std::string& codeId);
  void ShowFullScreenVideoAd();
  void CloseFullScreenVideoAd() { fullScreenVideoAd = 0; }
  /// Forgets every loaded ad.
  void DisposeAds();
  /// Removes the native banner view.
  void CloseNannerAd();

 private:
  ByteDanceVideoNotices RewardNotices();
  ByteDanceVideoNotices FullScreenNotices();
};
