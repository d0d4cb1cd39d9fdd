// A node of the scene tree: name, activity, tags, layer, children in drawing order, a rectangle
// transform and components. Nodes are owned by their parent (or their scene); code keeps Ref<Node>.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/rect_transform.h"

namespace engine {

class Component;
class Scene;

class Node : public Object {
 public:
  /// Creates a node under `parent` (or, with no parent, as a root of the active scene); its components
  /// awake as they are added when the node is active in the hierarchy.
  static Node* Create(std::string name, Node* parent = nullptr);
  ~Node() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  /// The node's own active flag.
  bool activeSelf() const { return activeSelf_; }
  /// True when this node and all its ancestors are active, and it is in a loaded scene.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Shows or hides the node; runs Awake/OnEnable/OnDisable of the affected components.
  void SetActive(bool active);

  const std::vector<std::string>& tags() const { return tags_; }
  bool HasTag(std::string_view tag) const;
  void AddTag(std::string tag);
  void RemoveTag(std::string_view tag);
  int layer = 0;  ///< drawing layer (free for the game's use)

  /// Outlives scene unloads (moved to the persistent scene when its own scene unloads).
  bool dontDestroyOnLoad = false;
  /// True once Destroy was called (the node goes at the end of the frame).
  bool destroyPending() const { return destroyPending_; }

  // Hierarchy.
  Node* parent() const { return parent_; }
  const std::vector<Node*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Node* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  /// The scene this node belongs to (null for template prototypes).
  Scene* scene() const { return scene_; }
  /// Re-parents; with `keepWorldPose` the world position, rotation and scale stay as they were.
  void SetParent(Node* parent, bool keepWorldPose = true);
  int siblingIndex() const;
  /// Moves among siblings; out-of-range indexes are clamped.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  /// Finds a descendant by a relative path "A/B/C" (exact names; inactive nodes included).
  Node* Find(std::string_view path) const;
  /// Finds a descendant with this name anywhere below (depth first).
  Node* FindDeep(std::string_view name, bool includeInactive = true) const;
  /// Path from the scene root, "Canvas/Panel/Button".
  std::string Path() const;
  bool IsChildOf(const Node* ancestor) const;

  // Components.
  template <class T>
  T* AddComponent() {
    auto* c = new T();
    AttachComponent(c);
    return c;
  }
  /// Adds a component by registered type name; null (and a log line) for an unknown name.
  Component* AddComponent(std::string_view typeName);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// The first component of type T (derived types match), or null.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !t->destroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !t->destroyed()) out.push_back(t);
    return out;
  }
  /// The first T in this subtree in tree order; inactive nodes only with `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Node* ch : children_) {
      if (!includeInactive && !ch->activeSelf_) continue;
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// The first T on this node or an ancestor.
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }

  // Rectangle transform.
  RectTransform& rect() { return rect_; }
  const RectTransform& rect() const { return rect_; }
  /// The parent's rectangle in the parent's local space (zero at the origin for roots).
  Rect ParentRect() const;
  /// This node's rectangle in its own local space (the pivot is at 0,0). Worked out up the
  /// ancestors, once per node while a `SteadyRects` lives.
  Rect LocalRect() const;
  /// Current size (anchors span plus sizeDelta).
  Vec2 Size() const { return LocalRect().Size(); }
  /// Sets the size by adjusting sizeDelta, whatever the anchors.
  void SetSize(Vec2 size);
  void SetSizeWithCurrentAnchors(bool horizontal, float size);
  /// Local position (pivot in the parent's local space, with z).
  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 p);
  Vec3 LocalScale() const { return rect_.localScale; }
  void SetLocalScale(Vec3 s) { rect_.localScale = s; }
  /// Euler angles in degrees, each in [0, 360).
  Vec3 LocalEuler() const;
  void SetLocalEuler(Vec3 e) { rect_.localEuler = e; }
  Mat4 LocalMatrix() const;
  /// Local to world (world units: 1 = 100 reference pixels, origin at the screen centre, y up).
  Mat4 WorldMatrix() const;
  Vec3 WorldPosition() const { return WorldMatrix().Translation(); }
  void SetWorldPosition(Vec3 p);
  /// World rotation as Euler degrees (valid for rotations about z and half turns about y).
  Vec3 WorldEuler() const;
  void SetWorldEuler(Vec3 e);
  Vec3 LossyScale() const;
  /// Local point to world, and back (the inverse of a zero scale maps everything to the origin).
  Vec3 TransformPoint(Vec3 local) const { return WorldMatrix().TransformPoint(local); }
  Vec3 InverseTransformPoint(Vec3 world) const;
  /// The four corners of the rectangle in world space (bottom-left, top-left, top-right, bottom-right).
  void WorldCorners(Vec3 out[4]) const;

 private:
  friend class Component;
  friend class SceneManager;
  friend class Scene;
  friend class NodeLifecycle;
  Node() = default;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Node* ch : children_)
      if (includeInactive || ch->activeSelf_) ch->CollectInChildren<T>(out, includeInactive);
  }
  void AttachComponent(Component* c);

  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  std::vector<std::string> tags_;
  Node* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<Node*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  RectTransform rect_;
  // LocalRect's answer in the steady span `keptRectSpan_` (0: none).
  mutable Rect keptRect_;
  mutable uint64_t keptRectSpan_ = 0;
  friend class SteadyRects;
};

/// While one lives, no rectangle of the tree changes (its owner runs no code that could edit one),
/// so each node's LocalRect is worked out once instead of up its ancestors at every call: a frame's
/// drawing asks for each rectangle several times. Nests.
class SteadyRects {
 public:
  SteadyRects();
  ~SteadyRects();
  SteadyRects(const SteadyRects&) = delete;
  SteadyRects& operator=(const SteadyRects&) = delete;

 private:
  friend class Node;
  static inline uint64_t current_ = 0;  // the span now (0: rectangles may change)
  static inline uint64_t spans_ = 0;    // spans begun so far
  uint64_t outer_;
};

/// Destroys the node and its subtree at the end of the frame.
void Destroy(Node* node);
/// Destroys the node and its subtree now.
void DestroyImmediate(Node* node);
/// Removes a component at the end of the frame / now.
void Destroy(Component* component);
void DestroyImmediate(Component* component);

/// Deep-copies `source` (a template prototype or a live node, hidden or not) under `parent` (null = a
/// root of the active scene). References inside the copied tree point into the copy. Keeps the name.
Node* Instantiate(const Node* source, Node* parent);
/// Same, placing the copy at a world position and rotation.
Node* Instantiate(const Node* source, Node* parent, Vec3 worldPosition, Vec3 worldEuler);

/// Finds an active node anywhere by name or by a path from a scene root ("CanvasTop/PanelHintMessage").
Node* FindNode(std::string_view nameOrPath);
/// Every active node carrying `tag`.
std::vector<Node*> FindNodesWithTag(std::string_view tag);

/// Changes whenever the tree changes anywhere: activity, enabled flags, Starts, components added or
/// destroyed, hierarchy and sibling order, scenes. What was worked out from the tree holds until then.
uint64_t TreeEpoch();

}  // namespace engine
