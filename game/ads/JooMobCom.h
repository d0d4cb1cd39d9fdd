// The JooMob network, through the host's platform side.
#pragma once

#include "ads/HostRewardAdapter.h"

class JooMobCom : public HostRewardAdapter {
 public:
  static engine::Ref<JooMobCom> instance;  ///< the live adapter
  /// The live adapter, or a new one on its own object "JooMobCom".
  static JooMobCom* GetInstance();
  void Awake() override;

 protected:
  const char* RewardEventId() const override;
};
