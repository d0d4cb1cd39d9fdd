// Interface for components that want trigger notifications: a component on a collider's node (or on its
// body's node) that also derives from TriggerHandler2D is told, even while it is disabled.
#pragma once

namespace engine {

class Collider2D;

class TriggerHandler2D {
 public:
  virtual ~TriggerHandler2D() = default;
  /// A contact involving a trigger began; `other` is the other side's collider.
  virtual void OnTriggerEnter2D(Collider2D* other) {}
  /// The contact goes on (every contacts phase after the enter, until the exit).
  virtual void OnTriggerStay2D(Collider2D* other) {}
  /// The contact ended (moved apart, hidden, disabled or destroyed); `other` is null only when it was
  /// destroyed with DestroyImmediate.
  virtual void OnTriggerExit2D(Collider2D* other) {}
};

}  // namespace engine
