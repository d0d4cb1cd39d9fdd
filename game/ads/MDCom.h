// The MD network, through the host's platform side.
#pragma once

#include "ads/HostRewardAdapter.h"

class MDCom : public HostRewardAdapter {
 public:
  static engine::Ref<MDCom> instance;  ///< the live adapter
  /// The live adapter, or a new one on its own object "MDCom".
  static MDCom* GetInstance();
  void Awake() override;

 protected:
  const char* RewardEventId() const override;
};
