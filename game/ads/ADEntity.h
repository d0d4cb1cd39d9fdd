// A weighted ad network: key 1 ByteDance, 2 Tencent, 3 JooMob, 4 MD.
#pragma once

#include "ads/WeightEntity.h"

class ADEntity : public WeightEntity {
 public:
  /// Key 1 (ByteDance) with weight 10 until the document says otherwise.
  ADEntity() : WeightEntity(1, 10) {}
};
