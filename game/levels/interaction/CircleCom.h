// Remembers where its element was created, so a level can put it back.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

class CircleCom : public engine::Component {
 public:
  engine::Vec3 localV3Pos;  ///< local position when created

  void Awake() override { localV3Pos = node()->LocalPosition(); }
  /// Puts the element back at `localV3Pos`.
  void ResetState() { node()->SetLocalPosition(localV3Pos); }
};
