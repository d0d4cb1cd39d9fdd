// The energy counter of the main menu and the play panel's top bar: the number of points, the
// countdown to the next point (or "已满" when the bar is full) and a plus button that opens the
// energy-empty panel. Using one makes sure the restore timer runs.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/text.h"

class EnergyComponent : public engine::Component {
 public:
  engine::Ref<engine::Node> objEnergy;  ///< the energy icon
  engine::Ref<engine::Text> textCount;  ///< the number of points
  engine::Ref<engine::Text> textHint;   ///< the countdown "mm:ss", or "已满"
  engine::Ref<engine::Node> btnAdd;     ///< the plus button, hidden while the bar is full

  /// Makes sure the restore timer exists.
  void Awake() override;
  /// Refreshes and follows "ENERGY_CHANGED_ADD".
  void Start() override;
  /// Refreshes when a stored value changed since the last refresh (the countdown is stored every
  /// second it moves).
  void Update() override;
  /// Ends the subscription.
  void OnDestroy() override;

  /// Writes the count and the countdown or full text, and shows or hides the plus button.
  void RefreshUI();
  /// Opens "PanelEnergyEmpty" stacked.
  void ClickAdd();

 private:
  uint64_t shownChanges_ = UINT64_MAX;  // the store's change count at the last refresh
};
