// Base of every component: owner node, enabled flag, the life-cycle hooks and owned routines.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

struct ComponentType;

/// The roles the per-frame walks (drawing order, interaction) look for, told apart without a cast.
enum class ComponentKind : uint8_t { Plain, Graphic, Canvas, CanvasGroup, RectMask };

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  /// The node this component sits on.
  Node* node() const { return node_; }
  /// The component's own enabled flag.
  bool enabled() const { return enabled_; }
  /// Enables or disables; a disabled component gets no Update, handles no input and plays nothing.
  void SetEnabled(bool enabled);
  /// Enabled and on a node that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  /// True once Awake ran.
  bool awoken() const { return awoken_; }
  /// True once it was destroyed (OnDestroy ran, or it never awoke and is going).
  bool destroyed() const { return destroyed_; }
  /// True when Destroy was called on it, its node or an ancestor and it goes at the end of the frame.
  bool destroyPending() const;
  /// Registered type (null for types created only from code without a registration).
  const ComponentType* type() const;
  /// Its role in the drawing order (set by the class, fixed for the object's life).
  ComponentKind kind() const { return kind_; }

  // Life cycle, in this order: Awake, OnEnable, Start (before the first Update), Update every frame,
  // OnDisable when hidden or disabled, OnDestroy when destroyed (only if awoken).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  /// The base does nothing, and a component that keeps it is left out of later frames' updates (an
  /// override never calls it).
  virtual void Update();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// The application went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

  /// Starts a routine now (it runs to its first wait before this returns); it belongs to this
  /// component and stops when the node is hidden or destroyed. Ignored on an inactive node.
  void StartRoutine(Routine routine);
  void StopAllRoutines();
  size_t runningRoutines() const { return routines_.size(); }

 protected:
  explicit Component(ComponentKind kind) : kind_(kind) {}

 private:
  friend class Node;
  friend class NodeLifecycle;
  friend class SceneManager;
  void RunRoutines(double now);

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // OnEnable ran and OnDisable has not
  bool destroyed_ = false;
  bool destroyPending_ = false;  // Destroy was called on the component itself
  bool updates_ = true;          // false once the base Update ran: the class has none of its own
  ComponentKind kind_ = ComponentKind::Plain;
  std::vector<Routine> routines_;
  uint32_t routineEpoch_ = 0;  // bumped by StopAllRoutines
};

}  // namespace engine
