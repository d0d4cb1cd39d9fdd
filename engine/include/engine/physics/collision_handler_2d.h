// Interface for components that want collision notifications (contacts where neither collider is a
// trigger): a component on a collider's node (or its body's node) deriving from it is told, even while
// it is disabled.
#pragma once

#include "engine/physics/collision_2d.h"

namespace engine {

class CollisionHandler2D {
 public:
  virtual ~CollisionHandler2D() = default;
  /// A non-trigger contact began.
  virtual void OnCollisionEnter2D(const Collision2D& collision) {}
  /// The contact goes on (every contacts phase after the enter, until the exit).
  virtual void OnCollisionStay2D(const Collision2D& collision) {}
  /// The contact ended (moved apart, hidden, disabled or destroyed).
  virtual void OnCollisionExit2D(const Collision2D& collision) {}
};

}  // namespace engine
