// Turns an element about its centre as a finger circles it: each drag step gives the angle the finger
// swept around the centre since the previous step. A step on the very centre has no direction and is
// skipped (the next step measures from the vector before it); End forgets the finger, so the next grab
// starts where the finger lands instead of jumping by the angle between two grabs.
#pragma once

#include "engine/core/math.h"

namespace engine {
class Node;
}

class FingerTurn {
 public:
  /// Degrees to turn `element` about z for the finger at `screen` (anticlockwise positive; 0 on the
  /// first step of a grab and on a step at the centre).
  float Step(const engine::Node* element, engine::Vec2 screen);
  /// The finger lifted: the next step starts a new grab.
  void End() { isFirstClick = true; }

  bool isFirstClick = true;  ///< no finger vector yet in this grab
  engine::Vec2 NowPos;       ///< the finger's last vector from the centre
  bool isClockwise = false;  ///< the way the finger last turned
};
