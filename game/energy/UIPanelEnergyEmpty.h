// The energy-empty panel ("PanelEnergyEmpty"): offers two energy points for a rewarded video. The
// reward pops a large energy icon that shrinks onto the panel's own, then pays and closes.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/text.h"

class UIPanelEnergyEmpty : public engine::Component {
 public:
  engine::Ref<engine::Node> objEnergy;        ///< the icon the reward animation copies
  engine::Ref<engine::Text> textEnergyCount;  ///< the reward label, "+2"

  /// Writes the reward label.
  void Start() override;
  /// Each showing starts the red-packet banner's countdown.
  void OnEnable() override;

  /// Records the click and asks for a rewarded video; the reward pays two points and closes.
  void ClickGetEnergy();
  /// Hides the panel and records the click.
  void ClickClose();

 private:
  void OnReward();
};
