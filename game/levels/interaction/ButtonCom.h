// Plays the click sound; bound to buttons in the scene.
#pragma once

#include "engine/core/component.h"

class ButtonCom : public engine::Component {
 public:
  /// Plays the sound player's click (nothing when there is no player).
  void PlayClickSound();
};
