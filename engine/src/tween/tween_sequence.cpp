/*
 * Builds a sequence by placing tweens, gaps and callbacks on its timeline. Append, Join and Insert
 * go through Place, which picks the start time and leaves checking and linking to the store's
 * Nest. The sequence's duration doubles as the place where the next part is appended.
 */
#include "engine/tween/tween_sequence.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tween_system.h"
#include "tween_store.h"

namespace engine {
namespace {

TweenRecord* LookupSequence(TweenStore* store, const TweenHandle& h) {
  TweenRecord* q = store ? store->FindAny(h) : nullptr;
  if (!q || !q->isSequence) {
    Log::Error("tween sequence missing:", "it ended, was killed or was never made");
    return nullptr;
  }
  return q;
}

}  // namespace

TweenSequence TweenSequence::Place(double seconds, TweenHandle tween, bool join) const {
  TweenStore* store = TweenSystem::Current();
  TweenRecord* q = LookupSequence(store, *this);
  if (!q) return *this;
  // A negative time means the current end. Appending 2 s and then 1 s starts the second part at 2
  // and makes the duration 3; a Join after that also starts at 2.
  const double at = join ? q->lastAt : seconds < 0 ? q->duration : seconds;
  if (store->Nest(*q, tween, at)) q->lastAt = at;
  return *this;
}

TweenSequence TweenSequence::Append(TweenHandle tween) const { return Place(-1, tween, false); }

TweenSequence TweenSequence::Join(TweenHandle tween) const { return Place(-1, tween, true); }

TweenSequence TweenSequence::Insert(float seconds, TweenHandle tween) const {
  return Place(std::max(0.0f, seconds), tween, false);
}

TweenSequence TweenSequence::AppendInterval(float seconds) const {
  TweenRecord* q = LookupSequence(TweenSystem::Current(), *this);
  if (!q) return *this;
  if (q->started) {
    Log::Error("tween sequence already started:", "add its parts in the frame it is made");
    return *this;
  }
  q->duration += std::max(0.0f, seconds);
  return *this;
}

TweenSequence TweenSequence::AppendCallback(std::function<void()> fn) const {
  TweenRecord* q = LookupSequence(TweenSystem::Current(), *this);
  return q ? InsertCallback(q->duration, std::move(fn)) : *this;
}

TweenSequence TweenSequence::InsertCallback(float seconds, std::function<void()> fn) const {
  TweenStore* store = TweenSystem::Current();
  TweenRecord* q = LookupSequence(store, *this);
  if (!q) return *this;
  // A callback is a tween of zero length without an action, so its first evaluation that is not
  // silent completes it and runs fn.
  TweenHandle call = store->Create(nullptr, nullptr, 0);
  store->FindAny(call)->onComplete = std::move(fn);
  // A refused record would otherwise run by itself as a top-level tween.
  if (!store->Nest(*q, call, std::max(0.0f, seconds))) call.Kill();
  return *this;
}

float TweenSequence::Duration() const {
  TweenStore* store = TweenSystem::Current();
  TweenRecord* q = store ? store->FindAny(*this) : nullptr;
  return q && q->isSequence ? q->duration : 0;
}

}  // namespace engine
