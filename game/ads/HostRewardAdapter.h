// An ad network reached entirely through the host's platform side: banners and rewarded videos are
// host calls, and an earned reward comes back as the host result the network names.
#pragma once

#include <string>

#include "ads/HostBannerAdapter.h"

class HostRewardAdapter : public HostBannerAdapter {
 public:
  /// Also listens for this network's reward result.
  void Awake() override;
  void OnDestroy() override;
  /// "showRewardVideo" with the placement code.
  void LoadRewardAd(const std::string& codeId);

 protected:
  /// The event id of this network's reward result.
  virtual const char* RewardEventId() const = 0;
  /// The reward result arrived (main loop): pays the pending reward once.
  void OnRewardResult();
};
