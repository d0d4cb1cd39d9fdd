#include "engine/input/hit_test.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen.h"

namespace engine {

bool TakesHit(const DrawItem& item, Vec2 screen) {
  const Graphic* g = item.graphic;
  if (!g || !g->raycastTarget || !item.blocksRaycasts) return false;
  if (item.clipped && !item.clip.Contains(screen)) return false;
  // The view looks along z: intersect the ray through the point with the graphic's plane.
  bool ok = true;
  Mat4 inv = item.world.Inverse(&ok);
  if (!ok) return false;  // zero scale: nothing to hit
  Vec3 p0 = inv.TransformPoint(ScreenToWorld(screen));
  Vec3 dir = inv.TransformVector({0, 0, 1});
  Vec2 local = p0.xy();
  if (std::fabs(dir.z) >= 1e-6f) {
    float t = -p0.z / dir.z;
    local = {p0.x + dir.x * t, p0.y + dir.y * t};
  } else if (std::fabs(p0.z) > 1e-4f) {
    return false;  // seen edge-on
  }
  return g->node()->LocalRect().Contains(local);
}

Node* HitTest(const std::vector<DrawItem>& order, Vec2 screen) {
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (TakesHit(*it, screen)) return it->graphic->node();
  return nullptr;
}

Node* HitTest(Vec2 screen) { return HitTest(CollectDrawOrder(), screen); }

}  // namespace engine
