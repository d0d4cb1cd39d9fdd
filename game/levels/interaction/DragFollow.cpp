#include "levels/interaction/DragFollow.h"

#include <cmath>

#include "engine/ui/screen.h"

engine::Node* DragSpace(const engine::Ref<engine::Node>& space, const engine::Node* element) {
  if (engine::Node* n = space.get()) return n;
  return element ? element->parent() : nullptr;
}

bool DragFollowPress(const engine::Node* space, const engine::Node* element, engine::Vec2 screen,
                     engine::Vec2& offset) {
  engine::Vec2 local;
  if (!space || !element || !engine::ScreenPointToLocalPoint(space, screen, local)) return false;
  offset = element->rect().anchoredPosition - local;
  return true;
}

bool DragFollowStep(const engine::Node* space, engine::Node* element, engine::Vec2 screen,
                    engine::Vec2 offset) {
  engine::Vec2 local;
  if (!space || !element || !engine::ScreenPointToLocalPoint(space, screen, local)) return false;
  element->rect().anchoredPosition = local + offset;
  return true;
}

bool ScreenPointToWorldPointInRectangle(const engine::Node* node, engine::Vec2 screen, engine::Vec3& world) {
  if (!node) return false;
  // The plane through the node's origin spanned by its x and y axes; the view looks along z.
  engine::Mat4 m = node->WorldMatrix();
  engine::Vec3 ax = m.TransformVector({1, 0, 0});
  engine::Vec3 ay = m.TransformVector({0, 1, 0});
  engine::Vec3 n{ax.y * ay.z - ax.z * ay.y, ax.z * ay.x - ax.x * ay.z, ax.x * ay.y - ax.y * ay.x};
  if (std::fabs(n.z) < 1e-9f) return false;
  engine::Vec3 o = m.Translation();
  engine::Vec3 p = engine::ScreenToWorld(screen);
  p.z = o.z - (n.x * (p.x - o.x) + n.y * (p.y - o.y)) / n.z;
  world = p;
  return true;
}
