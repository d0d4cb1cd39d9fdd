#include "engine/ui/draw_order.h"

#include <algorithm>
#include <utility>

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
  uint32_t batch;            // what it draws with: its canvas sorting root's batch
};

struct Shape {
  uint64_t epoch = 0;
  const Engine* engine = nullptr;
  std::vector<ShapeNode> nodes;
  std::vector<Graphic*> graphics;
  // Each canvas with its overrideSorting when the shape was taken, in shape order.
  std::vector<std::pair<const Canvas*, bool>> canvases;
  // Per batch: the sorting root's canvas (none for batch 0, graphics outside any canvas) and how many
  // graphics draw with it.
  std::vector<const Canvas*> batchCanvas;
  std::vector<uint32_t> batchSize;
};

// What a node hands down to its children in a frame.
struct NodeState {
  Mat4 world;
  Rect rect;  // the node's rectangle in its local space
  float alpha;
  bool blocks, interactable, clipped;
  Rect clip;
};

// Same math as Node::LocalMatrix, from the parent's rectangle we already have, so a walk over the
// tree costs one matrix product per node instead of one per ancestor.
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

void TakeShape(const Node* n, int parent, uint32_t batch, bool inCanvas, Shape& shape) {
  if (!n->activeSelf()) return;
  ShapeNode sn{n, parent, nullptr, nullptr, false, static_cast<uint32_t>(shape.graphics.size()), 0, batch};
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
  if (sn.canvas) {
    shape.canvases.push_back({sn.canvas, sn.canvas->overrideSorting});
    if (sn.canvas->IsSortingRootUnder(inCanvas)) {
      sn.batch = static_cast<uint32_t>(shape.batchCanvas.size());
      shape.batchCanvas.push_back(sn.canvas);
      shape.batchSize.push_back(0);
    }
  }
  shape.batchSize[sn.batch] += sn.end - sn.graphics;
  const int self = static_cast<int>(shape.nodes.size());
  shape.nodes.push_back(sn);
  for (const Node* ch : n->children()) TakeShape(ch, self, sn.batch, inCanvas || sn.canvas, shape);
}

// Whether `shape` still describes the tree: the same tree epoch, and no canvas switched its sorting.
bool ShapeHolds(const Shape& shape) {
  if (shape.epoch != TreeEpoch() || shape.engine != &Engine::Get()) return false;
  for (const auto& [canvas, overrideSorting] : shape.canvases)
    if (canvas->overrideSorting != overrideSorting) return false;
  return true;
}

void RetakeShape(Shape& shape) {
  shape.nodes.clear();
  shape.graphics.clear();
  shape.canvases.clear();
  shape.batchCanvas.assign(1, nullptr);
  shape.batchSize.assign(1, 0);
  shape.epoch = TreeEpoch();
  shape.engine = &Engine::Get();
  for (const auto& scene : Engine::Get().scenes().scenes()) {
    const Node* root = scene->root();
    if (!root || !root->activeInHierarchy()) continue;
    for (const Node* top : root->children()) TakeShape(top, -1, 0, false, shape);
  }
}

}  // namespace

void CollectDrawOrder(std::vector<DrawItem>& out) {
  out.clear();
  if (!Engine::Exists()) return;
  // Reused between calls: a frame allocates nothing once the tree stops growing.
  static auto* shapeScratch = new Shape;
  static auto* stateScratch = new std::vector<NodeState>;
  static auto* orderScratch = new std::vector<uint32_t>;
  static auto* nextScratch = new std::vector<uint32_t>;
  Shape& shape = *shapeScratch;
  if (!ShapeHolds(shape)) RetakeShape(shape);
  // Canvases draw by sorting order; equal orders keep tree order. Each batch's graphics go to their
  // place in `out` as they are met.
  std::vector<uint32_t>& order = *orderScratch;
  const size_t batches = shape.batchCanvas.size();
  order.resize(batches);
  for (uint32_t b = 0; b < batches; ++b) order[b] = b;
  auto sorting = [&](uint32_t b) { return shape.batchCanvas[b] ? shape.batchCanvas[b]->sortingOrder : 0; };
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return sorting(a) < sorting(b); });
  std::vector<uint32_t>& next = *nextScratch;  // per batch, where its next graphic goes
  next.resize(batches);
  uint32_t at = 0;
  for (uint32_t b : order) {
    next[b] = at;
    at += shape.batchSize[b];
  }
  out.resize(shape.graphics.size());
  std::vector<NodeState>& states = *stateScratch;
  states.resize(shape.nodes.size());
  const NodeState top{Mat4{}, Rect{}, 1, true, true, false, Rect{}};
  for (size_t i = 0; i < shape.nodes.size(); ++i) {
    const ShapeNode& sn = shape.nodes[i];
    const NodeState& up = sn.parent < 0 ? top : states[static_cast<size_t>(sn.parent)];
    NodeState& st = states[i];
    const RectTransform& rt = sn.node->rect();
    st.world = up.world * LocalMatrixIn(rt, up.rect);
    st.rect = RectWithin(rt, up.rect);
    st.alpha = up.alpha;
    st.blocks = up.blocks;
    st.interactable = up.interactable;
    st.clipped = up.clipped;
    st.clip = up.clip;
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
      out[next[sn.batch]++] = {shape.graphics[g], st.world,   st.alpha, st.blocks,
                               st.interactable,   st.clipped, st.clip};
  }
}

std::vector<DrawItem> CollectDrawOrder() {
  std::vector<DrawItem> out;
  CollectDrawOrder(out);
  return out;
}

}  // namespace engine
