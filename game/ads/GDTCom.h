// The Tencent network, through the host's platform side.
#pragma once

#include "ads/HostRewardAdapter.h"

class GDTCom : public HostRewardAdapter {
 public:
  static engine::Ref<GDTCom> instance;  ///< the live adapter
  /// The live adapter, or a new one on its own object "GDTCom".
  static GDTCom* GetInstance();
  void Awake() override;

 protected:
  const char* RewardEventId() const override;
};
