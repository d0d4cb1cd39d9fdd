/*
 * Builds a box collider's outline from its own size or its node's rectangle, then takes the four
 * corners through the node's world matrix, so rotation is kept.
 */
#include "engine/physics/box_collider_2d.h"

#include <cmath>

#include "engine/core/registry.h"

namespace engine {

Rect BoxCollider2D::LocalBox() const {
  Vec2 center = offset, extent{std::abs(size.x), std::abs(size.y)};
  if (useRectSize && node()) {
    Rect r = node()->LocalRect();
    // The offset is added to the rectangle's centre, not replaced by it.
    center += r.Center();
    extent = {std::abs(r.width), std::abs(r.height)};
  }
  // Centre (5, 5) with extent (4, 2) gives {3, 4, 4, 2}.
  return {center.x - extent.x / 2, center.y - extent.y / 2, extent.x, extent.y};
}

WorldShape2D BoxCollider2D::WorldShape() const {
  WorldShape2D s;
  if (!node()) return s;  // all corners at the origin: no area
  Rect b = LocalBox();
  Mat4 m = node()->WorldMatrix();
  const Vec3 local[4] = {
      {b.x, b.y, 0}, {b.x, b.y + b.height, 0}, {b.x + b.width, b.y + b.height, 0}, {b.x + b.width, b.y, 0}};
  for (int i = 0; i < 4; ++i) s.corners[i] = m.TransformPoint(local[i]).xy();
  return s;
}

REGISTER_COMPONENT(BoxCollider2D) {
  r.Base<Collider2D>().Field("size", &BoxCollider2D::size).Field("useRectSize", &BoxCollider2D::useRectSize);
}

}  // namespace engine
