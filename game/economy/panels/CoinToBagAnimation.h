// Coins flying into a bag: an arc-flight effect from `transStart` to the bag, which bounces at
// every coin.
#pragma once

#include <functional>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"

class CoinToBagAnimation : public engine::Component {
 public:
  engine::TemplateRef templateCoins;         ///< template of a GoldAddAni2 effect
  engine::Ref<engine::Node> transStart;      ///< where the coins start
  engine::Ref<engine::Node> transTargetBag;  ///< the bag picture
  std::function<void()> actionCompelete;     ///< after the last coin

  /// Creates the effect under "Canvas" and lets it fly.
  void StartAnimation();
};
