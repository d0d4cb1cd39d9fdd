// Private: a world shape converted to Box2D's collision shapes, with its bounding box, for the broad and
// narrow phases. Polygons get no skin radius, so "overlap" means the outlines really share a point.
#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/world_shape_2d.h"

namespace engine {

struct Box2DShape {
  b2PolygonShape polygon;
  b2CircleShape circle;
  bool isCircle = false;
  b2AABB aabb;  ///< tight bounds in world units
  const b2Shape* shape() const { return isCircle ? static_cast<const b2Shape*>(&circle) : &polygon; }
};

/// Builds the Box2D form of `in`; false (and `out` unusable) when the shape has no area.
bool MakeBox2DShape(const WorldShape2D& in, Box2DShape& out);
/// Box2D's overlap test on two built shapes (both already in world coordinates).
bool Box2DOverlap(const Box2DShape& a, const Box2DShape& b);

}  // namespace engine
