// Base of the 2D colliders: a shape on an interface element that follows the node's rectangle, its
// rotation (flattened onto the screen plane) and its parents. The contact system reads every live
// collider each frame; a collider takes part while it is enabled and its node is active.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/physics/world_shape_2d.h"

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
 public:
  Collider2D();            ///< joins the live colliders, in creation order
  ~Collider2D() override;  ///< leaves them; its contacts end in the next contacts phase

  bool isTrigger = false;  ///< a trigger reports OnTrigger* to both sides instead of OnCollision*
  Vec2 offset;             ///< shift of the shape in the node's local space (reference px)

  /// The shape in world space now, from the node's current pose (no area under a zero scale).
  virtual WorldShape2D WorldShape() const = 0;
  /// The body this collider is attached to: the first Rigidbody2D on its node or an ancestor, or null.
  Rigidbody2D* attachedRigidbody() const;
  /// True while the collider takes part in contacts and queries: enabled, not destroyed, on a node active
  /// in the hierarchy and not due for a deferred Destroy, and its body (if any) simulated.
  bool IsParticipating() const;
  /// True when the world point (world units) lies in this collider's shape now (false while it does not
  /// take part).
  bool OverlapPoint(Vec2 worldPoint) const;
  /// True when the last contacts phase recorded a contact (trigger or collision) between the two.
  bool IsTouching(const Collider2D& other) const;
  /// Creation order of colliders; the contact system orders everything by it.
  uint64_t creationOrder() const { return creationOrder_; }

 private:
  uint64_t creationOrder_;
};

}  // namespace engine
