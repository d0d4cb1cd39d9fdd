/*
 * Changes a tween through its handle. Each setter looks the record up in the current store, writes
 * its fields and returns the same handle, so calls can be chained; if the lookup gives null,
 * nothing changes. The store reads most of these settings when it evaluates the record. The lookup
 * also accepts a part that completed in its sequence's current pass, whereas IsRunning does not.
 */
#include "engine/tween/tween_handle.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/tween/tween_system.h"
#include "tween_store.h"

namespace engine {
namespace {

TweenRecord* Lookup(const TweenHandle& h) {
  TweenStore* store = TweenSystem::Current();
  return store ? store->FindAny(h) : nullptr;
}

void SetCallback(TweenRecord* r, std::function<void()>& slot, std::function<void()> fn) {
  if (!r) return;
  // Replacing a callback while it runs would destroy it mid-call.
  if (r->busy) return Log::Error("tween callback not replaced:", "it is running");
  slot = std::move(fn);
}

}  // namespace

TweenHandle TweenHandle::SetEase(Ease curve) const {
  if (TweenRecord* r = Lookup(*this)) r->ease = curve;
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  // The delay is subtracted from the tween's position, so changing it after the start would shift
  // time already played.
  if (TweenRecord* r = Lookup(*this); r && !r->started) r->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
  TweenRecord* r = Lookup(*this);
  if (!r) return *this;
  // After these two lines the count is either at least 1 or exactly -1 for endless.
  if (loops == 0) loops = 1;
  if (loops < 0) loops = -1;
  if (loops < 0 && r->parent) {
    Log::Error("tween sequence part:", "endless loops play once inside a sequence");
    loops = 1;
  }
  r->loops = loops;
  r->loopType = type;
  return *this;
}

TweenHandle TweenHandle::OnStart(std::function<void()> fn) const {
  TweenRecord* r = Lookup(*this);
  if (r) SetCallback(r, r->onStart, std::move(fn));
  return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> fn) const {
  TweenRecord* r = Lookup(*this);
  if (r) SetCallback(r, r->onUpdate, std::move(fn));
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
  TweenRecord* r = Lookup(*this);
  if (r) SetCallback(r, r->onComplete, std::move(fn));
  return *this;
}

TweenHandle TweenHandle::SetOwner(const Object* owner) const {
  if (TweenRecord* r = Lookup(*this)) r->owner = TweenLink::Of(owner);
  return *this;
}

TweenHandle TweenHandle::SetTarget(const Object* target) const {
  TweenRecord* r = Lookup(*this);
  if (!r) return *this;
  r->key = TweenLink::Of(target);
  r->keyNode = {};
  // Remembering the component's node lets KillTarget on that node find this tween too.
  if (r->key.component) r->keyNode = TweenLink::Of(static_cast<const Component*>(target)->node());
  return *this;
}

bool TweenHandle::IsRunning() const {
  TweenStore* store = TweenSystem::Current();
  return store && store->Find(*this);
}

void TweenHandle::Kill(bool complete) const {
  if (TweenRecord* r = Lookup(*this)) TweenSystem::Current()->Kill(*r, complete);
}

}  // namespace engine
