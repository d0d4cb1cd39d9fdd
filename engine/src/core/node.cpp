/*
 * Implements the scene tree: node activity, the hooks of attached components, parenting, anchored
 * rectangle poses, destruction, copying and lookup. Changes of activity go through
 * NodeLifecycle::Refresh, which compares a node's own flag and its parent's state with the stored
 * activeInHierarchy_ and runs hooks down the subtree when they differ. A new or copied node is
 * built detached, then linked, then refreshed, so hooks find it in place. Hooks may change the
 * tree, so the activity walks keep object ids and look them up again before use. Structural
 * changes also bump the tree epoch.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "node_lifecycle.h"

namespace engine {

// ---- activity ----

bool NodeLifecycle::ParentActive(const Node* n) {
  if (n->parent_) return n->parent_->activeInHierarchy_;
  return n->scene_ != nullptr;  // a scene root
}

void NodeLifecycle::NotifyEnable(Component* c) {
  // enabledNotified_ pairs the hooks: OnEnable does not run again until a matching OnDisable has
  // cleared the flag, however often this is called.
  if (!c->enabledNotified_ && c->enabled_ && !c->destroyed_) {
    c->enabledNotified_ = true;
    c->OnEnable();
  }
  if (!c->started_ && c->enabled_ && Engine::Exists()) Engine::Get().scenes().QueueStart(c);
}

void NodeLifecycle::BecomeActive(Node* n) {
  // Set before the hooks run, so nested calls see the node as active, and a hook that hides it is
  // noticed by the checks below.
  n->activeInHierarchy_ = true;
  TreeChanged();
  // Awake or OnEnable can add or destroy components, which would break iteration over the live
  // list. Ids are taken first; a component added meanwhile is not among them, but AttachComponent
  // already wakes it on an active node.
  std::vector<ObjectId> comps;
  comps.reserve(n->components_.size());
  for (auto& c : n->components_) comps.push_back(c->id());
  for (ObjectId id : comps) {
    auto* c = static_cast<Component*>(ObjectTable::Resolve(id));
    if (!c || c->destroyed_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (!n->activeInHierarchy_) return;  // Awake hid its own node
    if (!ObjectTable::Resolve(id)) continue;
    NotifyEnable(c);
    if (!n->activeInHierarchy_) return;
  }
  std::vector<ObjectId> kids;
  for (Node* ch : n->children_) kids.push_back(ch->id());
  for (ObjectId id : kids) {
    auto* ch = static_cast<Node*>(ObjectTable::Resolve(id));
    if (!n->activeInHierarchy_) return;
    // Component hooks ran before this and may have moved, hidden or already activated a child;
    // such a child is skipped.
    if (ch && ch->parent_ == n && ch->activeSelf_ && !ch->activeInHierarchy_) BecomeActive(ch);
  }
}

void NodeLifecycle::BecomeInactive(Node* n) {
  n->activeInHierarchy_ = false;
  TreeChanged();
  std::vector<ObjectId> comps;
  for (auto& c : n->components_) comps.push_back(c->id());
  for (ObjectId id : comps) {
    auto* c = static_cast<Component*>(ObjectTable::Resolve(id));
    if (!c) continue;
    c->StopAllRoutines();
    if (c->enabledNotified_) {
      c->enabledNotified_ = false;
      c->OnDisable();
    }
  }
  std::vector<ObjectId> kids;
  for (Node* ch : n->children_) kids.push_back(ch->id());
  for (ObjectId id : kids) {
    auto* ch = static_cast<Node*>(ObjectTable::Resolve(id));
    if (ch && ch->parent_ == n && ch->activeInHierarchy_) BecomeInactive(ch);
  }
}

void NodeLifecycle::Refresh(Node* n) {
  bool should = n->activeSelf_ && ParentActive(n);
  if (should && !n->activeInHierarchy_)
    BecomeActive(n);
  else if (!should && n->activeInHierarchy_)
    BecomeInactive(n);
}

void NodeLifecycle::SetScene(Node* n, Scene* scene) {
  n->scene_ = scene;
  for (Node* ch : n->children_) SetScene(ch, scene);
}

// Does not detach the child from an earlier parent, so Unlink comes first when there is one. With
// neither parent nor scene the node ends up detached, with a null scene through its whole subtree.
void NodeLifecycle::Link(Node* child, Node* parent, Scene* scene) {
  if (!parent && scene) parent = scene->root();
  TreeChanged();
  child->parent_ = parent;
  if (parent) parent->children_.push_back(child);
  SetScene(child, parent ? parent->scene_ : nullptr);
}

void NodeLifecycle::Unlink(Node* n) {
  TreeChanged();
  if (n->parent_) {
    auto& sib = n->parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), n), sib.end());
  }
  // scene_ stays set, so until Link runs, a node taken out of a scene passes for a scene root in
  // IsSceneRoot.
  n->parent_ = nullptr;
}

// Children go before their parent's components. destroyed_ is set before OnDestroy so the hook
// runs once even if destruction is entered again, and a component that never woke gets no
// OnDestroy.
void NodeLifecycle::CallDestroyHooks(Node* n) {
  for (Node* ch : n->children_) CallDestroyHooks(ch);
  for (auto& c : n->components_) {
    if (c->destroyed_) continue;
    TreeChanged();
    c->destroyed_ = true;
    c->StopAllRoutines();
    if (c->awoken_) c->OnDestroy();
  }
}

// Runs OnDisable over the active subtree, then OnDestroy, then frees it. The id is looked up after
// both steps because a hook may already have deleted the node, and n must not be touched then.
void NodeLifecycle::DestroyNow(Node* n) {
  ObjectId id = n->id();
  n->destroyPending_ = true;
  if (n->activeInHierarchy_) BecomeInactive(n);
  if (!ObjectTable::Resolve(id)) return;
  CallDestroyHooks(n);
  if (!ObjectTable::Resolve(id)) return;
  Unlink(n);
  delete n;
}

void NodeLifecycle::DestroyNow(Component* c) {
  Node* n = c->node_;
  if (c->enabledNotified_) {
    c->enabledNotified_ = false;
    c->OnDisable();
  }
  c->StopAllRoutines();
  TreeChanged();
  if (!c->destroyed_) {
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
  }
  if (!n) {
    delete c;
    return;
  }
  auto& list = n->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      list.erase(it);
      return;
    }
}

Node* NodeLifecycle::NewDetached(std::string name) {
  auto* n = new Node();
  n->name_ = std::move(name);
  return n;
}

void NodeLifecycle::AttachQuiet(Node* n, Component* c) {
  TreeChanged();
  c->node_ = n;
  n->components_.emplace_back(c);
}

// ---- Node ----

Node* Node::Create(std::string name, Node* parent) {
  auto* n = new Node();
  n->name_ = std::move(name);
  Scene* scene = parent ? nullptr : (Engine::Exists() ? Engine::Get().scenes().activeScene() : nullptr);
  NodeLifecycle::Link(n, parent, scene);
  NodeLifecycle::Refresh(n);
  return n;
}

Node::~Node() {
  for (Node* ch : children_) {
    ch->parent_ = nullptr;
    delete ch;
  }
  children_.clear();
  components_.clear();
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent Refresh finds no difference, so the flag is merely stored and takes
  // effect when the parent becomes active.
  NodeLifecycle::Refresh(this);
}

bool Node::HasTag(std::string_view tag) const {
  return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}
void Node::AddTag(std::string tag) {
  if (!HasTag(tag)) tags_.push_back(std::move(tag));
}
void Node::RemoveTag(std::string_view tag) { std::erase(tags_, std::string(tag)); }

void Node::AttachComponent(Component* c) {
  NodeLifecycle::TreeChanged();
  c->node_ = this;
  components_.emplace_back(c);
  if (!activeInHierarchy_) return;
  ObjectId id = c->id();
  c->awoken_ = true;
  c->Awake();
  if (ObjectTable::Resolve(id) && activeInHierarchy_) NodeLifecycle::NotifyEnable(c);
}

Component* Node::AddComponent(std::string_view typeName) {
  const ComponentType* t = ComponentRegistry::Find(typeName);
  if (!t || !t->create) {
    Log::Error("unknown component:", typeName);
    return nullptr;
  }
  Component* c = t->create();
  AttachComponent(c);
  return c;
}

void Node::SetParent(Node* parent, bool keepWorldPose) {
  // Moving under itself or a descendant would make a loop that the walks up parent_ never leave.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  Mat4 world = WorldMatrix();
  Scene* scene = parent ? nullptr : scene_;
  NodeLifecycle::Unlink(this);
  NodeLifecycle::Link(this, parent, scene);
  if (keepWorldPose) {
    Node* p = parent_ && !NodeLifecycle::IsSceneRoot(parent_) ? parent_ : nullptr;
    Mat4 local = p ? p->WorldMatrix().Inverse() * world : world;
    // Decompose into translation, scale and Euler angles (R = Ry * Rx * Rz).
    Vec3 c0{local.m[0], local.m[1], local.m[2]}, c1{local.m[4], local.m[5], local.m[6]},
        c2{local.m[8], local.m[9], local.m[10]};
    Vec3 s{c0.Length(), c1.Length(), c2.Length()};
    if (s.x > 1e-9f) c0 = c0 / s.x;
    if (s.y > 1e-9f) c1 = c1 / s.y;
    if (s.z > 1e-9f) c2 = c2 / s.z;
    // In TRS, r12 is -sin x, r02 and r22 are sin y and cos y times cos x, and r10 and r11 are sin
    // z and cos z times cos x. The atan2 quotients drop cos x. Clamping keeps a rounding overshoot
    // such as 1.0000001 within the domain of asin.
    float r12 = c2.y, r02 = c2.x, r22 = c2.z, r10 = c0.y, r11 = c1.y;
    float ex = std::asin(std::clamp(-r12, -1.f, 1.f));
    float ey = 0, ez = 0;
    if (std::fabs(std::cos(ex)) > 1e-5f) {
      ey = std::atan2(r02, r22);
      ez = std::atan2(r10, r11);
    } else {
      // At x = 90 or -90 degrees cos x vanishes and y and z turn about the same axis. So z stays 0
      // and y is read from the first column, which is then (cos y, 0, -sin y).
      ey = std::atan2(-c0.z, c0.x);
    }
    if (s.x > 0 || s.y > 0) rect_.localScale = s;
    rect_.localEuler = {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
    // Needs the new parent in place, since the anchored offset is worked out from that parent's
    // rectangle.
    SetLocalPosition(local.Translation());
  }
  // Comes after the pose is set, so hooks run by the move already see the final position.
  NodeLifecycle::Refresh(this);
}

int Node::siblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  NodeLifecycle::TreeChanged();
  auto& s = parent_->children_;
  // The index counts positions after removal: A moved to 1 in A, B, C gives B, A, C, and an index
  // past the end puts it last.
  s.erase(std::find(s.begin(), s.end(), this));
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

// Empty parts and "." are skipped, so "/a//b" equals "a/b" and an empty path returns this node.
// Where siblings share a name, the first one is followed.
Node* Node::Find(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    const Node* next = nullptr;
    for (Node* ch : cur->children_)
      if (ch->name_ == part) {
        next = ch;
        break;
      }
    cur = next;
  }
  return const_cast<Node*>(cur);
}

// Goes depth first: a child is tested before its descendants, and its branch is finished before
// the next sibling. Without includeInactive a switched-off child hides its whole branch.
Node* Node::FindDeep(std::string_view name, bool includeInactive) const {
  for (Node* ch : children_) {
    if (!includeInactive && !ch->activeSelf_) continue;
    if (ch->name_ == name) return ch;
    if (Node* n = ch->FindDeep(name, includeInactive)) return n;
  }
  return nullptr;
}

std::string Node::Path() const {
  std::string p = name_;
  for (const Node* n = parent_; n && !NodeLifecycle::IsSceneRoot(n); n = n->parent_) p = n->name_ + "/" + p;
  return p;
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

// ---- rectangle transform ----

Rect Node::ParentRect() const {
  if (!parent_ || NodeLifecycle::IsSceneRoot(parent_)) return {};
  return parent_->LocalRect();
}

Rect Node::LocalRect() const {
  const uint64_t span = SteadyRects::current_;
  // Span 0 keeps nothing, so the rectangle is worked out anew up the parent chain. Within a span
  // the first result is kept; writes to rect_ do not drop it, so rectangles must stay unchanged
  // while a span lives.
  if (span != 0 && keptRectSpan_ == span) return keptRect_;
  const Rect r = RectWithin(rect_, ParentRect());
  if (span != 0) {
    keptRect_ = r;
    keptRectSpan_ = span;
  }
  return r;
}

SteadyRects::SteadyRects() : outer_(current_) { current_ = ++spans_; }

// The outer span's answers still stand: nothing changed in between.
SteadyRects::~SteadyRects() { current_ = outer_; }

void Node::SetSize(Vec2 size) {
  Rect pr = ParentRect();
  // Takes off the share the anchors already stretch over: parent width 800, anchors 0.25 and 0.75
  // and a wanted width of 500 leave a sizeDelta of 100.
  rect_.sizeDelta = {size.x - pr.width * (rect_.anchorMax.x - rect_.anchorMin.x),
                     size.y - pr.height * (rect_.anchorMax.y - rect_.anchorMin.y)};
}

void Node::SetSizeWithCurrentAnchors(bool horizontal, float size) {
  Vec2 s = Size();
  (horizontal ? s.x : s.y) = size;
  SetSize(s);
}

// Gives the point anchoredPosition is measured from: the pivot's place between the anchors, mapped
// into the parent. Parent x -400, width 800, anchors 0 and 1 and pivot 0.5 give -400 + 800 * 0.5 =
// 0.
static Vec2 AnchorReference(const Rect& pr, const RectTransform& r) {
  float ax = r.anchorMin.x + (r.anchorMax.x - r.anchorMin.x) * r.pivot.x;
  float ay = r.anchorMin.y + (r.anchorMax.y - r.anchorMin.y) * r.pivot.y;
  return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

Vec3 Node::LocalPosition() const {
  Vec2 ref = AnchorReference(ParentRect(), rect_);
  return {ref.x + rect_.anchoredPosition.x, ref.y + rect_.anchoredPosition.y, rect_.z};
}

void Node::SetLocalPosition(Vec3 p) {
  Vec2 ref = AnchorReference(ParentRect(), rect_);
  rect_.anchoredPosition = {p.x - ref.x, p.y - ref.y};
  rect_.z = p.z;
}

Vec3 Node::LocalEuler() const {
  return {WrapDegrees(rect_.localEuler.x), WrapDegrees(rect_.localEuler.y), WrapDegrees(rect_.localEuler.z)};
}

Mat4 Node::LocalMatrix() const { return Mat4::TRS(LocalPosition(), rect_.localEuler, rect_.localScale); }

Mat4 Node::WorldMatrix() const {
  Mat4 m = LocalMatrix();
  for (const Node* n = parent_; n && !NodeLifecycle::IsSceneRoot(n); n = n->parent_) m = n->LocalMatrix() * m;
  return m;
}

void Node::SetWorldPosition(Vec3 p) {
  const Node* par = parent_ && !NodeLifecycle::IsSceneRoot(parent_) ? parent_ : nullptr;
  if (!par) return SetLocalPosition(p);
  bool ok = true;
  Mat4 inv = par->WorldMatrix().Inverse(&ok);
  if (!ok) return;  // a zero-scale parent: no local position reaches that point
  SetLocalPosition(inv.TransformPoint(p));
}

Vec3 Node::WorldEuler() const {
  // Adds angles axis by axis, 350 plus 20 giving 10 after wrapping. SetWorldEuler subtracts the
  // same sum of parents, so the two round-trip.
  Vec3 e = rect_.localEuler;
  for (const Node* n = parent_; n && !NodeLifecycle::IsSceneRoot(n); n = n->parent_)
    e = e + n->rect_.localEuler;
  return {WrapDegrees(e.x), WrapDegrees(e.y), WrapDegrees(e.z)};
}

void Node::SetWorldEuler(Vec3 e) {
  Vec3 parentEuler;
  for (const Node* n = parent_; n && !NodeLifecycle::IsSceneRoot(n); n = n->parent_)
    parentEuler = parentEuler + n->rect_.localEuler;
  rect_.localEuler = {WrapDegrees(e.x - parentEuler.x), WrapDegrees(e.y - parentEuler.y),
                      WrapDegrees(e.z - parentEuler.z)};
}

Vec3 Node::LossyScale() const {
  Vec3 s = rect_.localScale;
  for (const Node* n = parent_; n && !NodeLifecycle::IsSceneRoot(n); n = n->parent_)
    s = {s.x * n->rect_.localScale.x, s.y * n->rect_.localScale.y, s.z * n->rect_.localScale.z};
  return s;
}

Vec3 Node::InverseTransformPoint(Vec3 world) const {
  bool ok = true;
  Mat4 inv = WorldMatrix().Inverse(&ok);
  return ok ? inv.TransformPoint(world) : Vec3{};
}

void Node::WorldCorners(Vec3 out[4]) const {
  Rect r = LocalRect();
  Mat4 m = WorldMatrix();
  out[0] = m.TransformPoint({r.x, r.y, 0});
  out[1] = m.TransformPoint({r.x, r.y + r.height, 0});
  out[2] = m.TransformPoint({r.x + r.width, r.y + r.height, 0});
  out[3] = m.TransformPoint({r.x + r.width, r.y, 0});
}

// ---- destroy, copy, find ----

void Destroy(Node* node) {
  if (!node || node->destroyPending()) return;
  if (!Engine::Exists() || !node->scene()) return DestroyImmediate(node);
  Engine::Get().scenes().QueueDestroy(node);
}

void DestroyImmediate(Node* node) {
  if (node) NodeLifecycle::DestroyNow(node);
}

void Destroy(Component* c) {
  if (!c || c->destroyPending()) return;
  if (!Engine::Exists()) return DestroyImmediate(c);
  Engine::Get().scenes().QueueDestroy(c);
}

void DestroyImmediate(Component* c) {
  if (c) NodeLifecycle::DestroyNow(c);
}

namespace {

// map pairs source ids with copy ids; copied lists the new components for the remap pass, which
// has to wait until the map is complete.
struct CopyState {
  IdMap map;
  std::vector<std::pair<Component*, const ComponentType*>> copied;
};

Node* CloneTree(const Node* src, CopyState& st) {
  Node* n = NodeLifecycle::NewDetached(src->name());
  NodeLifecycle::SetActiveSelf(n, src->activeSelf());
  for (const auto& t : src->tags()) n->AddTag(t);
  n->layer = src->layer;
  n->dontDestroyOnLoad = src->dontDestroyOnLoad;
  n->rect() = src->rect();
  st.map[IdKey(src->id())] = n->id();
  for (const auto& c : src->components()) {
    if (c->destroyed()) continue;
    const ComponentType* t = ComponentRegistry::TypeOf(c.get());
    if (!t || !t->create) {
      Log::Error("Instantiate: component is not registered on", src->Path());
      continue;
    }
    Component* copy = t->create();
    // Copied fields may still hold source ids here; Instantiate remaps them afterwards.
    for (const FieldInfo* f : t->AllFields()) f->copy(copy, c.get());
    copy->SetEnabled(c->enabled());
    NodeLifecycle::AttachQuiet(n, copy);
    st.map[IdKey(c->id())] = copy->id();
    st.copied.emplace_back(copy, t);
  }
  for (Node* ch : src->children()) {
    if (ch->destroyPending()) continue;
    Node* cc = CloneTree(ch, st);
    NodeLifecycle::Link(cc, n, nullptr);
  }
  return n;
}

}  // namespace

Node* Instantiate(const Node* source, Node* parent) {
  if (!source) return nullptr;
  CopyState st;
  Node* copy = CloneTree(source, st);
  // A second pass, because a field may refer to a node that was cloned later than its owner.
  for (auto& [c, t] : st.copied)
    for (const FieldInfo* f : t->AllFields()) f->remap(c, st.map);
  Scene* scene = parent ? nullptr : (Engine::Exists() ? Engine::Get().scenes().activeScene() : nullptr);
  NodeLifecycle::Link(copy, parent, scene);
  NodeLifecycle::Refresh(copy);
  return copy;
}

Node* Instantiate(const Node* source, Node* parent, Vec3 worldPosition, Vec3 worldEuler) {
  if (!source) return nullptr;
  // Place the copy while it is inactive so its Awake already sees the pose.
  bool wasActive = source->activeSelf();
  Node* mutableSource = const_cast<Node*>(source);
  // The flag is off just long enough for the clone to inherit it. SetActiveSelf runs no hooks, so
  // the source's components are not told, and SetActive at the end wakes the copy if the source
  // was active.
  NodeLifecycle::SetActiveSelf(mutableSource, false);
  Node* copy = Instantiate(source, parent);
  NodeLifecycle::SetActiveSelf(mutableSource, wasActive);
  copy->SetWorldPosition(worldPosition);
  copy->SetWorldEuler(worldEuler);
  copy->SetActive(wasActive);
  return copy;
}

Node* FindNode(std::string_view nameOrPath) {
  if (!Engine::Exists()) return nullptr;
  for (auto& s : Engine::Get().scenes().scenes()) {
    Node* n = nameOrPath.find('/') != std::string_view::npos ? s->root()->Find(nameOrPath)
                                                             : s->root()->FindDeep(nameOrPath, false);
    // Find ignores activity and FindDeep tests the nodes' own flags, so the full state is checked
    // here; an inactive hit moves on to the next scene.
    if (n && n->activeInHierarchy()) return n;
  }
  return nullptr;
}

static void CollectTagged(Node* n, std::string_view tag, std::vector<Node*>& out) {
  if (!n->activeInHierarchy()) return;
  if (n->HasTag(tag)) out.push_back(n);
  for (Node* ch : n->children()) CollectTagged(ch, tag, out);
}

uint64_t TreeEpoch() { return NodeLifecycle::treeEpoch(); }

std::vector<Node*> FindNodesWithTag(std::string_view tag) {
  std::vector<Node*> out;
  if (!Engine::Exists()) return out;
  for (auto& s : Engine::Get().scenes().scenes()) CollectTagged(s->root(), tag, out);
  return out;
}

}  // namespace engine
