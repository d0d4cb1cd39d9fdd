// A circle collider centred on the node's pivot (plus an offset). A scaled or rotated node keeps it a
// circle: the radius grows with the larger of the node's two projected axes.
#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 50;  ///< radius in the node's local space (reference px); negative counts as magnitude

  /// The circle in world space: centre at `offset`, radius scaled by the longer projected local axis.
  WorldShape2D WorldShape() const override;
};

}  // namespace engine
