/*
 * Converts a screen point into a node's local coordinates by following a ray along world z to the
 * node's plane, so tilted nodes work too. The world-space and containment helpers build on that
 * conversion and fail when it does.
 */
#include "engine/ui/screen.h"

#include "engine/core/node.h"

namespace engine {

bool ScreenPointToLocalPoint(const Node* node, Vec2 screen, Vec2& local) {
  bool ok = true;
  Mat4 inv = node->WorldMatrix().Inverse(&ok);
  if (!ok) return false;
  // Orthographic view along z: intersect the ray through the screen point with the node's plane.
  Vec3 w = ScreenToWorld(screen);
  Vec3 p0 = inv.TransformPoint(w);
  Vec3 dir = inv.TransformVector({0, 0, 1});
  // A ray parallel to the plane meets it only if it already lies in it.
  if (std::fabs(dir.z) < 1e-6f) {
    if (std::fabs(p0.z) > 1e-4f) return false;
    local = p0.xy();
    return true;
  }
  // Moves along the ray to local z 0: p0.z 4 and dir.z 2 give t -2.
  float t = -p0.z / dir.z;
  local = {p0.x + dir.x * t, p0.y + dir.y * t};
  return true;
}

bool ScreenPointToWorldPointInRectangle(const Node* node, Vec2 screen, Vec3& world) {
  Vec2 local;
  if (!ScreenPointToLocalPoint(node, screen, local)) return false;
  world = node->TransformPoint({local.x, local.y, 0});
  return true;
}

bool RectangleContainsScreenPoint(const Node* node, Vec2 screen) {
  Vec2 local;
  return ScreenPointToLocalPoint(node, screen, local) && node->LocalRect().Contains(local);
}

}  // namespace engine
