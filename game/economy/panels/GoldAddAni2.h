// The arc flight of the coins: from `transStart` through a point above and a little toward the
// target, each coin with the coin sound as it sets off.
#pragma once

#include <vector>

#include "economy/panels/GoldAddAni1.h"
#include "engine/core/math.h"

class GoldAddAni2 : public GoldAddAni1 {
 public:
  engine::Ref<engine::Node> transStart;      ///< where the coins start (required)
  float runTime = 0.3f;                      ///< seconds per coin flight
  float delayTime = 0.1f;                    ///< seconds between coin starts
  int tweenType = 0;                         ///< not used
  std::vector<engine::Vec3> posArraySpline;  ///< not used

  /// The arc's middle point for a flight from `s` to `t` (effect-layer coordinates): up 100, and
  /// sideways half the way, but never more than 50.
  static engine::Vec3 MidPoint(engine::Vec3 s, engine::Vec3 t);

  void Play() override;
};
