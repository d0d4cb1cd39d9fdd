#include "engine/ui/draw_order.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/screen.h"

namespace engine {
namespace {

struct Batch {
  int order = 0;
  std::vector<DrawItem> items;
};

struct WalkState {
  Mat4 parentWorld;
  Rect parentRect;  // parent's rectangle in its local space (zero for top nodes)
  float alpha = 1;
  bool blocks = true;
  bool interactable = true;
  bool clipped = false;
  bool inCanvas = false;  // a canvas sits above
  Rect clip;
  size_t batch = 0;
};

// Same math as Node::LocalRect / LocalMatrix, from the parent's rectangle we already have, so a walk
// over the tree costs one matrix product per node instead of one per ancestor.
Rect LocalRectIn(const RectTransform& r, const Rect& pr) {
  Vec2 size{pr.width * (r.anchorMax.x - r.anchorMin.x) + r.sizeDelta.x,
            pr.height * (r.anchorMax.y - r.anchorMin.y) + r.sizeDelta.y};
  return {-r.pivot.x * size.x, -r.pivot.y * size.y, size.x, size.y};
}

Mat4 LocalMatrixIn(const RectTransform& r, const Rect& pr) {
  float ax = r.anchorMin.x + (r.anchorMax.x - r.anchorMin.x) * r.pivot.x;
  float ay = r.anchorMin.y + (r.anchorMax.y - r.anchorMin.y) * r.pivot.y;
  Vec3 pos{pr.x + pr.width * ax + r.anchoredPosition.x, pr.y + pr.height * ay + r.anchoredPosition.y, r.z};
  if (r.localEuler == Vec3{}) {  // the common case: no trigonometry
    Mat4 m;
    m.m[0] = r.localScale.x, m.m[5] = r.localScale.y, m.m[10] = r.localScale.z;
    m.m[12] = pos.x, m.m[13] = pos.y, m.m[14] = pos.z;
    return m;
  }
  return Mat4::TRS(pos, r.localEuler, r.localScale);
}

Rect ScreenBounds(const Mat4& world, const Rect& local) {
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  const Vec2 corners[4] = {
      local.Min(), {local.x, local.y + local.height}, local.Max(), {local.x + local.width, local.y}};
  for (Vec2 c : corners) {
    Vec2 s = WorldToScreen(world.TransformPoint(c));
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void Walk(const Node* n, WalkState st, std::vector<Batch>& batches, size_t& used) {
  if (!n->activeSelf()) return;
  const RectTransform& rt = n->rect();
  Mat4 world = st.parentWorld * LocalMatrixIn(rt, st.parentRect);
  Rect rect = LocalRectIn(rt, st.parentRect);

  bool hasMask = false;
  bool hasGraphic = false;
  bool hasCanvas = false;
  for (const auto& c : n->components()) {
    Component* comp = c.get();
    if (comp->kind() == ComponentKind::Plain || comp->destroyed()) continue;
    switch (comp->kind()) {
      case ComponentKind::Graphic:
        hasGraphic = true;
        break;
      case ComponentKind::Canvas: {
        auto* canvas = static_cast<Canvas*>(comp);
        if (!canvas->enabled()) return;  // a disabled canvas hides everything on and under it
        hasCanvas = true;
        if (canvas->overrideSorting || !st.inCanvas) {  // a sorting root, as Canvas::IsSortingRoot
          if (batches.size() <= used) batches.resize(used + 1);
          batches[used].order = canvas->sortingOrder;
          st.batch = used++;
        }
        break;
      }
      case ComponentKind::CanvasGroup:
        if (comp->enabled()) {
          auto* group = static_cast<CanvasGroup*>(comp);
          st.alpha *= group->alpha;
          st.blocks = st.blocks && group->blocksRaycasts;
          st.interactable = st.interactable && group->interactable;
        }
        break;
      case ComponentKind::RectMask:
        hasMask = hasMask || comp->enabled();
        break;
      case ComponentKind::Plain:
        break;
    }
  }
  if (hasMask) {
    Rect r = ScreenBounds(world, rect);
    st.clip = st.clipped ? Intersect(st.clip, r) : r;
    st.clipped = true;
  }
  for (const auto& c : n->components()) {
    if (!hasGraphic) break;
    if (c->kind() != ComponentKind::Graphic || c->destroyed() || !c->enabled()) continue;
    auto* g = static_cast<Graphic*>(c.get());
    DrawItem item;
    item.graphic = g;
    item.world = world;
    item.alpha = st.alpha;
    item.blocksRaycasts = st.blocks;
    item.interactable = st.interactable;
    item.clipped = st.clipped;
    item.clip = st.clip;
    batches[st.batch].items.push_back(item);
  }
  WalkState child = st;
  child.parentWorld = world;
  child.parentRect = rect;
  child.inCanvas = st.inCanvas || hasCanvas;
  for (const Node* ch : n->children()) Walk(ch, child, batches, used);
}

}  // namespace

void CollectDrawOrder(std::vector<DrawItem>& out) {
  out.clear();
  if (!Engine::Exists()) return;
  // Reused between calls: a frame's walk allocates nothing once the tree stops growing.
  static auto* scratch = new std::vector<Batch>;
  std::vector<Batch>& batches = *scratch;
  for (Batch& b : batches) b.items.clear();
  size_t used = 1;  // batch 0: graphics outside any canvas
  if (batches.empty()) batches.resize(1);
  batches[0].order = 0;
  for (const auto& scene : Engine::Get().scenes().scenes()) {
    const Node* root = scene->root();
    if (!root || !root->activeInHierarchy()) continue;
    for (const Node* top : root->children()) Walk(top, WalkState{}, batches, used);
  }
  // Canvases draw by sorting order; equal orders keep tree order.
  static auto* orderScratch = new std::vector<size_t>;
  std::vector<size_t>& order = *orderScratch;
  order.resize(used);
  for (size_t i = 0; i < used; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return batches[a].order < batches[b].order; });
  size_t total = 0;
  for (size_t i = 0; i < used; ++i) total += batches[i].items.size();
  out.reserve(total);
  for (size_t i : order) out.insert(out.end(), batches[i].items.begin(), batches[i].items.end());
}

std::vector<DrawItem> CollectDrawOrder() {
  std::vector<DrawItem> out;
  CollectDrawOrder(out);
  return out;
}

}  // namespace engine
