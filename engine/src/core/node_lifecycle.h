// Private: activity propagation and destruction shared by Node, Component and SceneManager.
#pragma once

#include "engine/core/component.h"
#include "engine/core/node.h"

namespace engine {

class NodeLifecycle {
 public:
  /// Recomputes the node's activity from its parent and runs the hooks of whatever changed.
  static void Refresh(Node* n);
  static void BecomeActive(Node* n);
  static void BecomeInactive(Node* n);
  static void NotifyEnable(Component* c);
  /// Attaches `child` under `parent` (or as a top node of `scene`) without touching activity.
  static void Link(Node* child, Node* parent, Scene* scene);
  static void Unlink(Node* n);
  static void SetScene(Node* n, Scene* scene);
  static void CallDestroyHooks(Node* n);
  static void DestroyNow(Node* n);
  static void DestroyNow(Component* c);
  /// A node outside any scene (template prototypes, copies being built).
  static Node* NewDetached(std::string name);
  /// Adds a component without any life-cycle call (the node is not in a scene).
  static void AttachQuiet(Node* n, Component* c);
  /// Sets the own flag without life-cycle calls (for nodes outside a scene).
  static void SetActiveSelf(Node* n, bool active) { n->activeSelf_ = active; }
  static void MarkDestroyPending(Node* n) { n->destroyPending_ = true; }
  static void MarkDestroyPending(Component* c) { c->destroyPending_ = true; }
  static bool Started(const Component* c) { return c->started_; }
  static void MarkStarted(Component* c) {
    c->started_ = true;
    TreeChanged();
  }
  /// Whether the base Update ran on it (so it has no Update of its own).
  static bool Updates(const Component* c) { return c->updates_; }
  /// Bumped by every change of what gets an Update or its order: activity, the enabled flags, Start,
  /// components added or destroyed, hierarchy and sibling order, scenes.
  static uint64_t treeEpoch() { return treeEpoch_; }
  static void TreeChanged() { ++treeEpoch_; }
  static void RunRoutines(Component* c, double now) { c->RunRoutines(now); }
  static bool ParentActive(const Node* n);
  static bool IsSceneRoot(const Node* n) { return n->scene_ && !n->parent_; }

 private:
  static inline uint64_t treeEpoch_ = 1;
};

}  // namespace engine
