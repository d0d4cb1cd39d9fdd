// A flying-coins effect: each child is one coin; they fly to `transTarget` one after another, and
// the effect removes itself once the last has arrived. It plays when it starts, so whoever creates
// it sets the target first.
#pragma once

#include <functional>

#include "engine/core/component.h"

class GoldAddAni1 : public engine::Component {
 public:
  static constexpr float kFlightTime = 0.3f;  ///< seconds per coin
  static constexpr float kCoinDelay = 0.1f;   ///< seconds between coin starts

  engine::Ref<engine::Node> transTarget;         ///< where the coins fly
  std::function<void()> action;                  ///< once, when the last coin arrives
  std::function<void()> actionStart;             ///< not used
  std::function<void()> actionOneGoldCompelete;  ///< per coin, called by the arc flight

  /// Plays once.
  void Start() override;
  /// Straight flights to the target's world position.
  virtual void Play();

 protected:
  /// Runs `action`, then removes the effect with its coins.
  void Finish();
};
