// Every tween of the engine: records in slots (index + generation), the top-level ones in creation
// order, sequences holding their parts. Evaluate sets a record to a point of its own time.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tween_handle.h"
#include "tween_action.h"

namespace engine {

/// An object a tween depends on. `component` spares a dynamic_cast in the per-frame check.
struct TweenLink {
  ObjectId id;
  bool component = false;
  static TweenLink Of(const Object* object);
  /// Destroyed, or due to be destroyed at the end of this frame (itself, or a node above it).
  bool Gone() const;
};

/// A part of a sequence: the record's slot and its start on the sequence's timeline.
struct TweenPart {
  uint32_t slot;
  double at;
};

struct TweenRecord {
  uint32_t generation = 0;
  uint32_t slot = 0;    // own index in the store
  uint64_t serial = 0;  // creation order
  bool used = false;
  bool fresh = true;       // its first tween phase advances it by 0
  bool started = false;    // start values read, OnStart run
  bool completed = false;  // reached its end in the current pass (a looping sequence rewinds it)
  bool finished = false;   // completed or killed: reads absent, freed after the tween phase
  int busy = 0;            // callbacks of it are running
  bool completeRequested = false;
  uint32_t parent = 0;    // slot + 1 of the sequence holding it
  double position = 0;    // own time since its first phase, delay included (top level)
  double lastLocal = -1;  // in a sequence: the time it was last set to in this pass; < 0 not reached
  float duration = 0;
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  TweenLink driven;   // the object the action changes
  TweenLink key;      // matched by KillTarget; must stay alive
  TweenLink keyNode;  // the key's node when the key is a component
  TweenLink owner;
  std::unique_ptr<TweenAction> action;
  std::function<void()> onStart, onUpdate, onComplete;
  bool isSequence = false;
  std::vector<TweenPart> parts;  // ordered by start time
  double lastAt = 0;             // where Join puts the next part
  int seqLeg = 0;                // loop being swept
};

class TweenStore {
 public:
  /// A new record; `driven` is the action's target (may be null).
  TweenHandle Create(std::unique_ptr<TweenAction> action, const Object* driven, float duration);
  /// The record of a running tween, or null.
  TweenRecord* Find(TweenHandle h);
  /// Like Find, also for a part that completed in its sequence's current pass.
  TweenRecord* FindAny(TweenHandle h);
  /// Runs one tween phase.
  void Frame(float dt);
  void Kill(TweenRecord& r, bool complete);
  int KillTarget(ObjectId id, bool complete);
  /// Marks everything killed (safe inside callbacks); `free` also releases the slots now.
  void KillAll(bool free);
  bool IsTweening(ObjectId id);
  size_t RunningCount() const;
  /// Puts `part` into sequence `seq` at `at`; false (with a log line) when it cannot be.
  bool Nest(TweenRecord& seq, TweenHandle part, double at);
  /// A record's time from its first phase to its end (delay and loops included; huge if endless).
  static double TotalTime(const TweenRecord& r);

 private:
  TweenRecord& At(uint32_t slot) { return slots_[slot]; }
  bool Alive(TweenRecord& r);
  bool Call(TweenRecord& r, std::function<void()>& fn);
  void Evaluate(TweenRecord& r, double pos, bool silent);
  void EvaluateNow(TweenRecord& r, double pos, bool silent);
  void DriveParts(TweenRecord& q, int leg, double s, bool backward, bool silent);
  void Sweep(TweenRecord& q, double s, bool backward, bool silent);
  void Rewind(TweenRecord& r);
  void Free(uint32_t slot);

  std::deque<TweenRecord> slots_;  // a deque keeps records in place while callbacks add more
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;  // top-level records in creation order
  uint64_t nextSerial_ = 1;
  bool inFrame_ = false;
};

}  // namespace engine
