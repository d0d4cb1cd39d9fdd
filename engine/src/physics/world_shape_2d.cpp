/*
 * Answers area, bounds and point questions for a circle or four-cornered shape in world space, and
 * turns such shapes into Box2D ones for overlap tests. Everything about corners rests on one
 * winding check, whose zero result marks a shape that contains nothing and overlaps nothing.
 * Corners may come in either direction; the sign of the winding evens that out.
 */
#include "engine/physics/world_shape_2d.h"

#include <algorithm>
#include <cmath>

#include "box2d_shape.h"

namespace engine {
namespace {

// Relative limits below which a box counts as flat: an edge-on rotation leaves float noise of ~1e-8.
constexpr float kMinTurn = 1e-5f;   // sine of the angle at each corner
constexpr float kMinRatio = 1e-5f;  // shortest edge over longest

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// +1 for counter-clockwise corners, -1 for clockwise, 0 when the quadrilateral is flat or not convex.
int Winding(const Vec2 (&c)[4]) {
  float lengths[4];
  for (int i = 0; i < 4; ++i) {
    if (!Finite(c[i])) return 0;
    lengths[i] = (c[(i + 1) % 4] - c[i]).Length();
  }
  float shortest = *std::min_element(lengths, lengths + 4), longest = *std::max_element(lengths, lengths + 4);
  // Edges are judged against each other, not by absolute size: with a longest edge of 100 the
  // limit is 0.001, so an edge of 0.0005 makes the box flat. Finite corners can still overflow to
  // an infinite length, hence the extra test.
  if (!(longest > 0) || !std::isfinite(longest) || shortest < kMinRatio * longest) return 0;
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    Vec2 e1 = c[(i + 1) % 4] - c[i], e2 = c[(i + 2) % 4] - c[(i + 1) % 4];
    // Dividing by both lengths leaves the sine of the turn, so one limit suits small and large
    // boxes.
    float turn = Cross(e1, e2) / (lengths[i] * lengths[(i + 1) % 4]);
    int s = turn > kMinTurn ? 1 : turn < -kMinTurn ? -1 : 0;
    // Turns in both directions mean a dented or self-crossing outline.
    if (s == 0 || (sign != 0 && s != sign)) return 0;
    sign = s;
  }
  return sign;
}

}  // namespace

bool WorldShape2D::HasArea() const {
  if (kind == Kind::Circle) return Finite(center) && std::isfinite(radius) && radius > 0;
  return Winding(corners) != 0;
}

Rect WorldShape2D::Bounds() const {
  if (kind == Kind::Circle) return {center.x - radius, center.y - radius, 2 * radius, 2 * radius};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool WorldShape2D::Contains(Vec2 p) const {
  if (!HasArea()) return false;
  if (kind == Kind::Circle) {
    Vec2 d = p - center;
    return Vec2::Dot(d, d) <= radius * radius;
  }
  int w = Winding(corners);
  // The winding flips the sign for clockwise corners, so inside is non-negative either way, and a
  // point exactly on an edge counts as inside.
  for (int i = 0; i < 4; ++i)
    if (w * Cross(corners[(i + 1) % 4] - corners[i], p - corners[i]) < 0) return false;
  return true;
}

bool ShapesOverlap(const WorldShape2D& a, const WorldShape2D& b) {
  Box2DShape sa, sb;
  return MakeBox2DShape(a, sa) && MakeBox2DShape(b, sb) && Box2DOverlap(sa, sb);
}

bool MakeBox2DShape(const WorldShape2D& in, Box2DShape& out) {
  Rect r = in.Bounds();
  out.aabb.lowerBound.Set(r.x, r.y);
  out.aabb.upperBound.Set(r.x + r.width, r.y + r.height);
  if (in.kind == WorldShape2D::Kind::Circle) {
    if (!in.HasArea()) return false;
    out.isCircle = true;
    out.circle.m_p.Set(in.center.x, in.center.y);
    out.circle.m_radius = in.radius;
    return true;
  }
  int w = Winding(in.corners);
  if (w == 0) return false;
  out.isCircle = false;
  b2PolygonShape& p = out.polygon;
  p.m_count = 4;
  b2Vec2 sum(0, 0);
  for (int i = 0; i < 4; ++i) {
    // Clockwise corners are taken as 3, 2, 1, 0.
    const Vec2& c = in.corners[w > 0 ? i : 3 - i];  // Box2D wants counter-clockwise
    p.m_vertices[i].Set(c.x, c.y);
    sum += p.m_vertices[i];
  }
  for (int i = 0; i < 4; ++i) {
    b2Vec2 edge = p.m_vertices[(i + 1) % 4] - p.m_vertices[i];
    // Gives the outward side for counter-clockwise corners: a bottom edge of (2, 0) yields (0,
    // -2), normalised to (0, -1).
    p.m_normals[i] = b2Cross(edge, 1.0f);
    p.m_normals[i].Normalize();
  }
  p.m_centroid = 0.25f * sum;
  p.m_radius = 0;  // no skin: a gap of any size is a miss
  return true;
}

bool Box2DOverlap(const Box2DShape& a, const Box2DShape& b) {
  if (!b2TestOverlap(a.aabb, b.aabb)) return false;
  // The vertices are already in world coordinates, so neither shape needs moving.
  b2Transform identity;
  identity.SetIdentity();
  return b2TestOverlap(a.shape(), 0, b.shape(), 0, identity, identity);
}

}  // namespace engine
