#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"

namespace engine {

WorldShape2D CircleCollider2D::WorldShape() const {
  WorldShape2D s;
  s.kind = WorldShape2D::Kind::Circle;
  if (!node()) return s;  // radius 0: no area
  Mat4 m = node()->WorldMatrix();
  s.center = m.TransformPoint(offset).xy();
  // Flattening a rotated node squeezes one axis; the circle keeps the longer one, as a scale would.
  float axis =
      std::max(m.TransformVector({1, 0, 0}).xy().Length(), m.TransformVector({0, 1, 0}).xy().Length());
  s.radius = std::abs(radius) * axis;
  return s;
}

REGISTER_COMPONENT(CircleCollider2D) { r.Base<Collider2D>().Field("radius", &CircleCollider2D::radius); }

}  // namespace engine
