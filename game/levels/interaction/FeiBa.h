// The darts target: turns about its own forward axis at `speed` degrees per second.
#pragma once

#include "engine/core/component.h"

class FeiBa : public engine::Component {
 public:
  float speed = 20;  ///< degrees per second, counter-clockwise when positive

  void Update() override;  ///< one step of the turn
};
