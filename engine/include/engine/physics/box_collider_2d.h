// A box collider: by default the node's own rectangle, so it follows size, pivot and anchors; or a fixed
// size. Several boxes on one node make one object of several shapes (a maze's walls).
#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{100, 100};      ///< box size in the node's local space (reference px); unused with useRectSize
  bool useRectSize = true;  ///< the box is the node's rectangle (shifted by `offset`)

  /// The box in the node's local space (reference px, pivot at 0,0): the rectangle shifted by `offset`,
  /// or `size` centred on `offset`. Negative sizes count as their magnitude.
  Rect LocalBox() const;
  /// The box's four corners in world space, flattened onto the screen plane.
  WorldShape2D WorldShape() const override;
};

}  // namespace engine
