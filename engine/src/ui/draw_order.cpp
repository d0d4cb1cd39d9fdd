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

// The walk's outcome that holds while the tree does (TreeEpoch): the nodes reached, parents before
// children, with what their components add. A frame replays it and reads only what changes without
// the tree changing: rectangles, canvas group values and canvas sorting.
struct ShapeNode {
  const Node* node;
  int parent;                // in the shape; -1 for a top node
  const CanvasGroup* group;  // its enabled canvas group, if any
  const Canvas* canvas;      // its canvas, if any
  bool mask;                 // an enabled rectangle mask
  uint32_t graphics, end;    // its enabled graphics in Shape::graphics
};

struct Shape {
  uint64_t epoch = 0;
  const Engine* engine = nullptr;
  std::vector<ShapeNode> nodes;
  std::vector<Graphic*> graphics;
  std::vector<bool> overrides;  // each canvas's overrideSorting when the shape was taken, in shape order
};

// What a node hands down to its children in a frame.
struct NodeState {
  Mat4 world;
  Rect rect;  // the node's rectangle in its local space
  float alpha;
  bool blocks, interactable, clipped, inCanvas;
  Rect clip;
  uint32_t batch;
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

void TakeShape(const Node* n, int parent, Shape& shape) {
  if (!n->activeSelf()) return;
  ShapeNode sn{n, parent, nullptr, nullptr, false, static_cast<uint32_t>(shape.graphics.size()), 0};
  for (const auto& c : n->components()) {
    Component* comp = c.get();
    if (comp->kind() == ComponentKind::Plain || comp->destroyed()) continue;
    switch (comp->kind()) {
      case ComponentKind::Graphic:
        if (comp->enabled()) shape.graphics.push_back(static_cast<Graphic*>(comp));
        break;
      case ComponentKind::Canvas:
        if (!comp->enabled()) {  // a disabled canvas hides everything on and under it
          shape.graphics.resize(sn.graphics);
          return;
        }
        if (!sn.canvas) sn.canvas = static_cast<Canvas*>(comp);
        break;
      case ComponentKind::CanvasGroup:
        if (comp->enabled() && !sn.group) sn.group = static_cast<CanvasGroup*>(comp);
        break;
      case ComponentKind::RectMask:
        sn.mask = sn.mask || comp->enabled();
        break;
      case ComponentKind::Plain:
        break;
    }
  }
  sn.end = static_cast<uint32_t>(shape.graphics.size());
  if (sn.canvas) shape.overrides.push_back(sn.canvas->overrideSorting);
  const int self = static_cast<int>(shape.nodes.size());
  shape.nodes.push_back(sn);
  for (const Node* ch : n->children()) TakeShape(ch, self, shape);
}

// Whether `shape` still describes the tree: the same tree epoch, and no canvas switched its sorting.
bool ShapeHolds(const Shape& shape) {
  if (shape.epoch != TreeEpoch() || shape.engine != &Engine::Get()) return false;
  size_t k = 0;
  for (const ShapeNode& sn : shape.nodes)
    if (sn.canvas && sn.canvas->overrideSorting != shape.overrides[k++]) return false;
  return true;
}

void RetakeShape(Shape& shape) {
  shape.nodes.clear();
  shape.graphics.clear();
  shape.overrides.clear();
  shape.epoch = TreeEpoch();
  shape.engine = &Engine::Get();
  for (const auto& scene : Engine::Get().scenes().scenes()) {
    const Node* root = scene->root();
    if (!root || !root->activeInHierarchy()) continue;
    for (const Node* top : root->children()) TakeShape(top, -1, shape);
  }
}

}  // namespace

void CollectDrawOrder(std::vector<DrawItem>& out) {
  out.clear();
  if (!Engine::Exists()) return;
  // Reused between calls: a frame allocates nothing once the tree stops growing.
  static auto* shapeScratch = new Shape;
  static auto* stateScratch = new std::vector<NodeState>;
  static auto* batchScratch = new std::vector<std::vector<DrawItem>>;
  static auto* orderScratch = new std::vector<std::pair<int, uint32_t>>;
  Shape& shape = *shapeScratch;
  if (!ShapeHolds(shape)) RetakeShape(shape);
  std::vector<NodeState>& states = *stateScratch;
  std::vector<std::vector<DrawItem>>& batches = *batchScratch;
  std::vector<std::pair<int, uint32_t>>& order = *orderScratch;  // sorting order, batch
  states.resize(shape.nodes.size());
  for (auto& b : batches) b.clear();
  if (batches.empty()) batches.resize(1);
  order.assign(1, {0, 0});  // batch 0: graphics outside any canvas
  const NodeState top{Mat4{}, Rect{}, 1, true, true, false, false, Rect{}, 0};
  for (size_t i = 0; i < shape.nodes.size(); ++i) {
    const ShapeNode& sn = shape.nodes[i];
    const NodeState& up = sn.parent < 0 ? top : states[static_cast<size_t>(sn.parent)];
    NodeState& st = states[i];
    const RectTransform& rt = sn.node->rect();
    st.world = up.world * LocalMatrixIn(rt, up.rect);
    st.rect = LocalRectIn(rt, up.rect);
    st.alpha = up.alpha;
    st.blocks = up.blocks;
    st.interactable = up.interactable;
    st.clipped = up.clipped;
    st.clip = up.clip;
    st.inCanvas = up.inCanvas || sn.canvas;
    st.batch = up.batch;
    if (sn.canvas &&
        (sn.canvas->overrideSorting || !up.inCanvas)) {  // a sorting root, as Canvas::IsSortingRoot
      st.batch = static_cast<uint32_t>(order.size());
      order.push_back({sn.canvas->sortingOrder, st.batch});
      if (batches.size() <= st.batch) batches.resize(st.batch + 1);
    }
    if (sn.group) {
      st.alpha *= sn.group->alpha;
      st.blocks = st.blocks && sn.group->blocksRaycasts;
      st.interactable = st.interactable && sn.group->interactable;
    }
    if (sn.mask) {
      Rect r = ScreenBounds(st.world, st.rect);
      st.clip = st.clipped ? Intersect(st.clip, r) : r;
      st.clipped = true;
    }
    for (uint32_t g = sn.graphics; g < sn.end; ++g)
      batches[st.batch].push_back(
          {shape.graphics[g], st.world, st.alpha, st.blocks, st.interactable, st.clipped, st.clip});
  }
  // Canvases draw by sorting order; equal orders keep tree order.
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  out.reserve(shape.graphics.size());
  for (const auto& [sorting, batch] : order)
    out.insert(out.end(), batches[batch].begin(), batches[batch].end());
}

std::vector<DrawItem> CollectDrawOrder() {
  std::vector<DrawItem> out;
  CollectDrawOrder(out);
  return out;
}

}  // namespace engine
