/*
 * Arranges the children of UI layout groups, and repeats that work only when something it depends
 * on has changed. Enabled groups keep their ids in one shared list, from which a late-frame pass
 * picks the groups with no enabled group above them and refreshes those. A refresh runs from the
 * deepest nested group upwards, so that a parent measures children whose sizes are already
 * settled. Whether a group is laid out again depends on a stored list of floats describing its
 * box, settings and children.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {
namespace {

// Layout groups that are enabled, for the end-of-frame pass.
std::vector<ObjectId>& EnabledGroups() {
  // Allocated once and not freed, so groups that are disabled during program exit still find a
  // valid list.
  static auto* groups = new std::vector<ObjectId>;
  return *groups;
}

int Depth(const Node* n) {
  int d = 0;
  for (; n; n = n->parent()) ++d;
  return d;
}

bool HasGroupAbove(const Node* n) {
  for (const Node* p = n->parent(); p; p = p->parent())
    if (auto* g = p->GetComponent<LayoutGroup>(); g && g->enabled()) return true;
  return false;
}

// At the end of every frame, the outermost groups refresh themselves and the groups nested in them.
class LayoutPass : public Subsystem {
 public:
  void OnFrame(FramePhase phase, float) override {
    if (phase != FramePhase::Late) return;
    std::vector<ObjectId> roots;
    // Ids are gathered here and refreshed afterwards, because a group enabled or disabled by a
    // refresh would change the list being walked. An id that no longer resolves to a group is
    // dropped.
    std::erase_if(EnabledGroups(), [&](ObjectId id) {
      auto* g = dynamic_cast<LayoutGroup*>(ObjectTable::Resolve(id));
      if (!g) return true;
      if (g->isActiveAndEnabled() && !HasGroupAbove(g->node())) roots.push_back(id);
      return false;
    });
    // Resolved again, since refreshing an earlier root may have destroyed or disabled this one.
    for (ObjectId id : roots)
      if (auto* g = dynamic_cast<LayoutGroup*>(ObjectTable::Resolve(id)); g && g->isActiveAndEnabled())
        g->Refresh();
  }
};

}  // namespace

std::vector<Node*> LayoutGroup::LayoutChildren() const {
  std::vector<Node*> out;
  // Inactive children and those about to be destroyed take no room, so they leave no gap.
  for (Node* c : node()->children())
    if (c->activeSelf() && !c->destroyPending()) out.push_back(c);
  return out;
}

Vec2 LayoutGroup::RequiredSize() { return Required(LayoutChildren()); }

std::vector<LayoutGroup*> LayoutGroup::NestedDeepestFirst() const {
  std::vector<LayoutGroup*> nested;
  for (Node* c : LayoutChildren())
    for (LayoutGroup* g : c->GetComponentsInChildren<LayoutGroup>())
      if (g->enabled()) nested.push_back(g);
  // Groups at equal depth keep the order in which they were gathered.
  std::stable_sort(nested.begin(), nested.end(),
                   [](LayoutGroup* a, LayoutGroup* b) { return Depth(a->node()) > Depth(b->node()); });
  return nested;
}

void LayoutGroup::LayoutNow() {
  for (LayoutGroup* g : NestedDeepestFirst()) g->LayoutSelf();
  LayoutSelf();
}

bool LayoutGroup::Refresh() {
  bool any = false;
  // RefreshSelf stands on the left of || so that it still runs once an earlier group has reported
  // a change.
  for (LayoutGroup* g : NestedDeepestFirst()) any = g->RefreshSelf() || any;
  return RefreshSelf() || any;
}

bool LayoutGroup::RefreshSelf() {
  // An empty signature forces a layout. A computed one holds at least nine floats, so the two
  // cannot be confused.
  if (!signature_.empty() && Signature() == signature_) return false;
  LayoutSelf();
  return true;
}

void LayoutGroup::LayoutSelf() {
  std::vector<Node*> kids = LayoutChildren();
  Vec2 need = Required(kids);
  // Fitting comes before Arrange because AlignmentOffset reads the node's own size.
  if (fitWidth) node()->SetSizeWithCurrentAnchors(true, need.x);
  if (fitHeight) node()->SetSizeWithCurrentAnchors(false, need.y);
  Arrange(kids);
  // Taken after arranging, since the layout itself can change the sizes it records. Taken earlier,
  // it would differ at the next check and cause another layout.
  signature_ = Signature();
}

std::vector<float> LayoutGroup::Signature() const {
  Vec2 own = node()->Size();
  std::vector<float> s{own.x,           own.y,          padding.left,          padding.right,
                       padding.top,     padding.bottom, float(childAlignment), float(fitWidth),
                       float(fitHeight)};
  AppendSettings(s);
  for (Node* c : LayoutChildren()) {
    Vec2 size = c->Size();
    s.insert(s.end(), {float(c->id().index), float(c->id().generation), size.x, size.y});
  }
  return s;
}

Vec2 LayoutGroup::AlignmentOffset(Vec2 required) const {
  int a = static_cast<int>(childAlignment);
  // Alignment value 5 gives fx 1 and fy 0.5. With a width of 200 and 120 required, x becomes
  // padding.left + 80.
  float fx = (a % 3) * 0.5f, fy = (a / 3) * 0.5f;  // 0 = left/upper, 0.5 = centre, 1 = right/lower
  Vec2 own = node()->Size();
  return {padding.left + (own.x - required.x) * fx, padding.top + (own.y - required.y) * fy};
}

void LayoutGroup::Place(Node* child, float x, float y, float w, float h) {
  RectTransform& r = child->rect();
  r.anchorMin = r.anchorMax = {0, 1};
  r.sizeDelta = {w, h};
  // x and y run right and down from the parent's top left corner, while anchored positions run up.
  // With a centred pivot, x 10, y 20, w 100 and h 40 give (60, -40).
  r.anchoredPosition = {x + r.pivot.x * w, -(y + (1 - r.pivot.y) * h)};
}

void LayoutGroup::OnEnable() {
  auto& ids = EnabledGroups();
  if (std::find(ids.begin(), ids.end(), id()) == ids.end()) ids.push_back(id());
  signature_.clear();  // lay out again at the end of the frame
}

void LayoutGroup::OnDisable() { std::erase(EnabledGroups(), id()); }

REGISTER_COMPONENT(Padding) {
  r.Field("left", &Padding::left)
      .Field("right", &Padding::right)
      .Field("top", &Padding::top)
      .Field("bottom", &Padding::bottom);
}

REGISTER_COMPONENT(LayoutGroup) {
  r.Field("padding", &LayoutGroup::padding)
      .Field("childAlignment", &LayoutGroup::childAlignment)
      .Field("fitWidth", &LayoutGroup::fitWidth)
      .Field("fitHeight", &LayoutGroup::fitHeight);
}

REGISTER_SUBSYSTEM(LayoutPass, 60);

}  // namespace engine
