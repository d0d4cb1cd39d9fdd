/*
 * Owns the loaded scenes and runs the passes over their components: starts, updates, routines,
 * destroys and broadcasts. The constructor puts the persistent scene in slot 0 of the scene list,
 * and the lookups, unloading and fallbacks below rely on it staying there. Starts, destroys and
 * routine owners are queued as object ids and resolved again at their turn, so an object gone by
 * then is skipped. The update list is reused while the tree epoch stands still, which is why code
 * that changes the scene list calls TreeChanged.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "node_lifecycle.h"

namespace engine {

static const char* kPersistentScene = "DontDestroyOnLoad";

SceneManager::SceneManager() { CreateScene(kPersistentScene); }

SceneManager::~SceneManager() { DestroyAll(); }

Scene* SceneManager::CreateScene(std::string name) {
  auto s = std::make_unique<Scene>();
  s->name_ = std::move(name);
  s->root_ = NodeLifecycle::NewDetached(s->name_);
  NodeLifecycle::SetScene(s->root_, s.get());
  NodeLifecycle::Refresh(s->root_);
  Scene* raw = s.get();
  scenes_.push_back(std::move(s));
  NodeLifecycle::TreeChanged();
  // The persistent scene is not made active, so active_ stays null until another scene is created.
  if (raw->name_ != kPersistentScene) active_ = raw;
  return raw;
}

Scene* SceneManager::LoadScene(const std::string& name) {
  // A scene is built once per load, straight from its file: no cached prototype to copy from.
  Node* tree = Templates::Build("Scenes/" + name);
  if (!tree) {
    Log::Error("scene does not load:", name);
    return nullptr;
  }
  // Created only once the tree has been built, so a failed load leaves the scene list and the
  // active scene as they were.
  Scene* s = CreateScene(name);
  // The file's root stands for the scene: its children become the scene's top nodes, in order.
  // References between top nodes were resolved within the one tree, so they point into the scene.
  std::vector<Node*> tops = tree->children();
  for (Node* top : tops) {
    NodeLifecycle::Unlink(top);
    NodeLifecycle::Link(top, s->root(), nullptr);
  }
  // Refreshed only after all tops are linked, so whatever a refresh sets off finds the complete
  // scene.
  for (Node* top : tops) NodeLifecycle::Refresh(top);
  // The tops were unlinked above, so this deletes the emptied file root and not the scene's nodes.
  delete tree;
  return s;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string name) {
  auto op = std::make_shared<SceneLoad>();
  op->name = std::move(name);
  loads_.push_back(op);
  return op;
}

void SceneManager::FinishLoads() {
  // Moved out first: a load requested while these run lands in the fresh loads_ and waits for the
  // next call.
  auto loads = std::move(loads_);
  loads_.clear();
  for (auto& op : loads) {
    op->failed = LoadScene(op->name) == nullptr;
    op->isDone = true;
  }
}

Scene* SceneManager::GetScene(std::string_view name) const {
  for (auto& s : scenes_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

Scene* SceneManager::activeScene() const { return active_ ? active_ : scenes_.front().get(); }

void SceneManager::SetActiveScene(Scene* scene) { active_ = scene; }

// Expects `s` to be out of scenes_ already. Only top nodes are checked for dontDestroyOnLoad; a
// flagged node deeper down is destroyed with its top.
void SceneManager::DestroyScene(std::unique_ptr<Scene>& s) {
  Node* root = s->root_;
  Scene* persistent = scenes_.front().get();
  std::vector<Node*> tops = root->children();
  for (Node* top : tops) {
    if (top->dontDestroyOnLoad && persistent != s.get()) {
      NodeLifecycle::Unlink(top);
      NodeLifecycle::Link(top, persistent->root(), nullptr);
      continue;
    }
    NodeLifecycle::DestroyNow(top);
  }
  NodeLifecycle::DestroyNow(root);
  s->root_ = nullptr;
}

void SceneManager::UnloadScene(std::string_view name) {
  // Starts at 1, so the persistent scene cannot be unloaded by name. With duplicate names, the
  // oldest goes.
  for (size_t i = 1; i < scenes_.size(); ++i) {
    if (scenes_[i]->name_ != name) continue;
    std::unique_ptr<Scene> s = std::move(scenes_[i]);
    scenes_.erase(scenes_.begin() + i);
    NodeLifecycle::TreeChanged();
    // With persistent, A and B loaded and B active, unloading B activates A; unloading A then
    // leaves null, and activeScene() answers with the persistent scene.
    if (active_ == s.get()) active_ = scenes_.size() > 1 ? scenes_.back().get() : nullptr;
    DestroyScene(s);
    return;
  }
  Log::Error("scene not loaded:", name);
}

void SceneManager::DestroyAll() {
  // Newest first, so the persistent scene goes last; dontDestroyOnLoad is not consulted here.
  while (!scenes_.empty()) {
    std::unique_ptr<Scene> s = std::move(scenes_.back());
    scenes_.pop_back();
    NodeLifecycle::TreeChanged();
    for (Node* top : std::vector<Node*>(s->root_->children())) NodeLifecycle::DestroyNow(top);
    NodeLifecycle::DestroyNow(s->root_);
  }
  active_ = nullptr;
}

void SceneManager::QueueStart(Component* c) { pendingStarts_.push_back(c->id()); }
// The object is marked at once but stays alive until RunDestroys reaches its id.
void SceneManager::QueueDestroy(Object* o) {
  if (auto* n = dynamic_cast<Node*>(o)) NodeLifecycle::MarkDestroyPending(n);
  if (auto* c = dynamic_cast<Component*>(o)) NodeLifecycle::MarkDestroyPending(c);
  pendingDestroys_.push_back(o->id());
}
void SceneManager::TrackRoutines(Component* c) {
  if (std::find(routineOwners_.begin(), routineOwners_.end(), c->id()) == routineOwners_.end())
    routineOwners_.push_back(c->id());
}

void SceneManager::RunStarts() {
  // Starts queued by a Start run in the same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    auto* c = dynamic_cast<Component*>(ObjectTable::Resolve(pendingStarts_[i]));
    // A component that is inactive or disabled now is skipped, and the clear below drops its
    // entry, so it needs queueing again to start.
    if (!c || NodeLifecycle::Started(c) || !c->isActiveAndEnabled()) continue;
    // Marked before the call, so a second entry for the same component does not start it twice.
    NodeLifecycle::MarkStarted(c);
    c->Start();
  }
  pendingStarts_.clear();
}

// Lists a node's components before those of its children, depth first, leaving out inactive
// subtrees.
static void CollectUpdatable(Node* n, std::vector<SceneManager::Updatable>& out) {
  for (auto& c : n->components())
    if (c->enabled() && NodeLifecycle::Started(c.get()) && NodeLifecycle::Updates(c.get()) && !c->destroyed())
      out.push_back({c->id(), c.get()});
  for (Node* ch : n->children())
    if (ch->activeInHierarchy()) CollectUpdatable(ch, out);
}

void SceneManager::RunUpdates() {
  RunStarts();
  // The list is what it was at the start of the pass: a component enabled or added during an Update
  // waits for the next frame. It is kept while nothing it depends on changed.
  std::vector<Updatable> nested;
  // An Update may call RunUpdates again; the inner pass fills its own list, so the one being
  // walked outside is not overwritten.
  std::vector<Updatable>& list = updating_ ? nested : updatable_;
  // Read after RunStarts, so changes made by a Start are already counted in this epoch.
  const uint64_t built = NodeLifecycle::treeEpoch();
  if (updating_ || updatableEpoch_ != built) {
    list.clear();
    for (auto& s : scenes_) CollectUpdatable(s->root_, list);
    if (!updating_) updatableEpoch_ = built;
  }
  bool outer = !updating_;
  updating_ = true;
  for (size_t i = 0; i < list.size(); ++i) {
    // While the tree is as the list found it, every entry is alive, active and enabled.
    Component* c = list[i].component;
    // Once an Update changes the tree, the remaining stored pointers may dangle, so each later
    // entry is looked up by id and checked again.
    if (NodeLifecycle::treeEpoch() != built) {
      c = static_cast<Component*>(ObjectTable::Resolve(list[i].id));
      if (!c || !c->isActiveAndEnabled()) continue;
    }
    c->Update();
  }
  if (outer) updating_ = false;
}

void SceneManager::RunRoutines(double now) {
  // Walks a copy, because a running routine may add owners through TrackRoutines; those wait for
  // the next call.
  auto owners = routineOwners_;
  for (ObjectId id : owners) {
    auto* c = static_cast<Component*>(ObjectTable::Resolve(id));
    if (c) NodeLifecycle::RunRoutines(c, now);
  }
  std::erase_if(routineOwners_, [](ObjectId id) {
    auto* c = static_cast<Component*>(ObjectTable::Resolve(id));
    return !c || c->runningRoutines() == 0;
  });
}

void SceneManager::RunDestroys() {
  // Repeats until nothing is queued, so destroys requested during a destroy finish in the same
  // call.
  while (!pendingDestroys_.empty()) {
    auto list = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (ObjectId id : list) {
      // An id queued twice may resolve to null the second time; both casts then give null and
      // nothing happens.
      Object* o = ObjectTable::Resolve(id);
      if (auto* n = dynamic_cast<Node*>(o))
        NodeLifecycle::DestroyNow(n);
      else if (auto* c = dynamic_cast<Component*>(o))
        NodeLifecycle::DestroyNow(c);
    }
  }
}

// Ids are collected first because a callback may change the lists. Disabled components are called
// too, and children are gathered after this node's callbacks, so a child added by one is included.
static void Broadcast(Node* n, const std::function<void(Component*)>& fn) {
  if (!n->activeInHierarchy()) return;
  std::vector<ObjectId> comps;
  for (auto& c : n->components()) comps.push_back(c->id());
  for (ObjectId id : comps)
    if (auto* c = static_cast<Component*>(ObjectTable::Resolve(id)); c && !c->destroyed()) fn(c);
  std::vector<ObjectId> kids;
  for (Node* ch : n->children()) kids.push_back(ch->id());
  for (ObjectId id : kids)
    if (auto* ch = static_cast<Node*>(ObjectTable::Resolve(id))) Broadcast(ch, fn);
}

void SceneManager::BroadcastPause(bool paused) {
  // Indexed with the size read each time, since a callback may create a scene and reallocate the
  // vector.
  for (size_t i = 0; i < scenes_.size(); ++i)
    Broadcast(scenes_[i]->root_, [&](Component* c) { c->OnApplicationPause(paused); });
}

void SceneManager::BroadcastQuit() {
  for (size_t i = 0; i < scenes_.size(); ++i)
    Broadcast(scenes_[i]->root_, [](Component* c) { c->OnApplicationQuit(); });
}

}  // namespace engine
