// The direction of the button a finger holds, for the levels that walk a figure while a button is
// held. Once stopped (the figure hit something), later presses are ignored for good.
#pragma once

#include "engine/core/math.h"

class HeldDirection {
 public:
  /// A direction button went down.
  void Press(engine::Vec2 direction) {
    if (!stopped_) direction_ = direction;
  }
  /// The button came up.
  void Release() { direction_ = {}; }
  /// The walk failed: no more movement, whatever is pressed later.
  void Stop() {
    stopped_ = true;
    direction_ = {};
  }
  /// A button is held.
  bool IsHeld() const { return direction_.x != 0 || direction_.y != 0; }
  /// The held direction (zero when none).
  engine::Vec2 direction() const { return direction_; }
  bool stopped() const { return stopped_; }

 private:
  engine::Vec2 direction_;
  bool stopped_ = false;
};
