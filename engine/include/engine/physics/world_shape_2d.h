// A collider's outline in world space, flattened onto the screen plane: a convex quadrilateral (a box
// after any rotation, scale or mirror of its node) or a circle. Overlap tests run on Box2D's GJK.
#pragma once

#include "engine/core/math.h"

namespace engine {

/// A box or circle in world units (x right, y up), already projected onto the screen plane.
struct WorldShape2D {
  /// Which of the two outlines the shape holds.
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;  ///< which members below are meaningful
  Vec2 corners[4];        ///< Box: the corners in order around it (a mirrored node reverses the winding)
  Vec2 center;            ///< Circle: the centre
  float radius = 0;       ///< Circle: the radius (world units)

  /// True when the outline encloses an area; a zero scale or an edge-on rotation leaves none, and such a
  /// shape touches nothing.
  bool HasArea() const;
  /// The smallest axis-aligned rectangle around the outline.
  Rect Bounds() const;
  /// True when `worldPoint` lies inside the outline or on it (false for shapes without area).
  bool Contains(Vec2 worldPoint) const;
};

/// True when the two outlines share at least one point (touching edges count); false when either has
/// no area.
bool ShapesOverlap(const WorldShape2D& a, const WorldShape2D& b);

}  // namespace engine
