// A second energy counter drawn as keys: the number follows every change, and each gain flies a key
// from the middle of the screen onto the key icon before the number goes up.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event_bus.h"
#include "engine/ui/text.h"

class KeyAmount : public engine::Component {
 public:
  engine::Ref<engine::Text> textKeyAmount;  ///< the number of points
  engine::Ref<engine::Node> objImageKey;    ///< the key icon the flying keys land on

  /// Shows the current energy.
  void OnEnable() override;
  /// Follows both energy events.
  void Start() override;
  /// Ends the subscriptions.
  void OnDestroy() override;

  /// "ENERGY_CHANGED_ADD": flies a copy of the key icon from the world origin onto the icon in 0.5 s,
  /// then shows the energy.
  void OnEnergyChangedAdd(const engine::EventData& message);
  /// "ENERGY_CHANGED_REDUCE": shows the energy.
  void OnEnergyChangedReduce(const engine::EventData& message);

 private:
  void ShowAmount();
};
