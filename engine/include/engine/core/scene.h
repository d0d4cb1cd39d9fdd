// Scenes: named trees loaded additively on top of each other (by name, from assets/Scenes/<name>.json)
// and unloaded by name. The scene manager also runs the per-frame component work: pending Starts,
// Updates, routines and deferred destroys.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Node;
class Component;

class Scene {
 public:
  const std::string& name() const { return name_; }
  /// The invisible container whose children are the scene's top nodes.
  Node* root() const { return root_; }

 private:
  friend class SceneManager;
  std::string name_;
  Node* root_ = nullptr;
};

/// An additive load in progress: done at the start of the next frame.
struct SceneLoad {
  std::string name;
  bool isDone = false;
  bool failed = false;
};

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  /// Starts loading a scene on top of the loaded ones; poll `isDone`.
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string name);
  /// Loads now; null with a log line when the scene file is missing or invalid.
  Scene* LoadScene(const std::string& name);
  /// Destroys the scene's nodes (nodes marked dontDestroyOnLoad move to the persistent scene).
  void UnloadScene(std::string_view name);
  Scene* GetScene(std::string_view name) const;
  /// Where nodes created without a parent go: the latest loaded scene, else the default one.
  Scene* activeScene() const;
  void SetActiveScene(Scene* scene);
  /// Loaded scenes in load order (the persistent scene first).
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  /// Creates an empty scene (tests, the launcher's default).
  Scene* CreateScene(std::string name);

  // Frame work, called by the engine.
  void RunStarts();
  void RunUpdates();
  void RunRoutines(double now);
  void RunDestroys();
  void FinishLoads();
  void BroadcastPause(bool paused);
  void BroadcastQuit();
  void DestroyAll();

  /// A component due an Update, and its id to tell whether it is still there.
  struct Updatable {
    ObjectId id;
    Component* component;
  };

  // Bookkeeping, called by nodes and components.
  void QueueStart(Component* c);
  void QueueDestroy(Object* o);
  void TrackRoutines(Component* c);

 private:
  void DestroyScene(std::unique_ptr<Scene>& scene);
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  std::vector<ObjectId> pendingStarts_;
  std::vector<ObjectId> pendingDestroys_;
  std::vector<ObjectId> routineOwners_;
  std::vector<Updatable> updatable_;  // the components Updated, in tree order, as of `updatableEpoch_`
  uint64_t updatableEpoch_ = 0;
  bool updating_ = false;
  std::vector<std::shared_ptr<SceneLoad>> loads_;
};

}  // namespace engine
