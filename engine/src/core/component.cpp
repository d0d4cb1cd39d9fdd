/*
 * Keeps a component's enabled state in step with its node and runs its routines. A routine runs to
 * its first wait inside StartRoutine; what is left is stored, and RunRoutines resumes it once its
 * wait is over.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "node_lifecycle.h"

namespace engine {

double RoutineNow() { return Engine::Exists() ? Engine::Get().time().time : 0.0; }

Component::~Component() = default;

void Component::Update() {
  updates_ = false;
  NodeLifecycle::TreeChanged();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  NodeLifecycle::TreeChanged();
  // The new value is kept even on an inactive node; only the hooks are skipped.
  if (!node_ || !node_->activeInHierarchy() || destroyed_) return;
  if (enabled) {
    NodeLifecycle::NotifyEnable(this);
  } else if (enabledNotified_) {
    enabledNotified_ = false;
    OnDisable();
  }
}

bool Component::destroyPending() const {
  if (destroyed_ || destroyPending_) return true;
  for (const Node* n = node_; n; n = n->parent())
    if (n->destroyPending()) return true;
  return false;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && node_ && node_->activeInHierarchy();
}

const ComponentType* Component::type() const { return ComponentRegistry::TypeOf(this); }

void Component::StartRoutine(Routine routine) {
  if (!node_ || !node_->activeInHierarchy() || destroyed_ || routine.done()) return;
  routine.Resume();  // run to the first wait now
  if (routine.done()) return;
  routines_.push_back(std::move(routine));
  if (Engine::Exists()) Engine::Get().scenes().TrackRoutines(this);
}

void Component::StopAllRoutines() {
  routines_.clear();
  // Tells a RunRoutines pass further up the stack that its slots are gone.
  ++routineEpoch_;
}

void Component::RunRoutines(double now) {
  // Resume each routine whose wait is over; a routine may start or stop others while it runs.
  size_t count = routines_.size();
  ObjectId self = id();
  for (size_t i = 0; i < count && i < routines_.size(); ++i) {
    Routine& r = routines_[i];
    if (!r.Ready(now)) continue;
    r.promise().waitFrame = false;
    // Moved out before it runs: a StartRoutine inside it can grow the vector and leave r dangling.
    Routine running = std::move(r);
    uint32_t epoch = routineEpoch_;
    running.Resume();
    if (!ObjectTable::Resolve(self)) return;  // destroyed by its own routine
    // Slot i may now belong to a newer routine, so this one is dropped with the local variable.
    if (epoch != routineEpoch_) return;       // stopped while it ran
    if (!running.done()) routines_[i] = std::move(running);
  }
  std::erase_if(routines_, [](const Routine& r) { return r.done(); });
}

}  // namespace engine
