// The red-packet panel ("PanelRedbag"): how many levels are left to the next cash red packet, with
// shortcuts to withdrawal and back into the game.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/text.h"

class UIPanelRedbag : public engine::Component {
 public:
  engine::Ref<engine::Text> textHint;  ///< optional: levels left

  /// Follows the current level.
  void Update() override;

  void ClickTiXian();     ///< the withdrawal panel
  void ClickClose();      ///< hides the panel
  void ClickStartGame();  ///< hides the panel and starts the current level 0.2 s later
};
