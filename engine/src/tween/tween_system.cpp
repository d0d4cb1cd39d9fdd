#include "engine/tween/tween_system.h"

#include "tween_store.h"

namespace engine {
namespace {

TweenStore* current = nullptr;  // the running engine's store (one engine at a time)

}  // namespace

TweenSystem::TweenSystem() : store_(std::make_unique<TweenStore>()) { current = store_.get(); }

TweenSystem::~TweenSystem() {
  if (current == store_.get()) current = nullptr;
}

void TweenSystem::OnFrame(FramePhase phase, float dt) {
  if (phase == FramePhase::Tweens) store_->Frame(dt);
}

void TweenSystem::OnShutdown() { store_->KillAll(true); }

TweenStore* TweenSystem::Current() { return current; }

REGISTER_SUBSYSTEM(TweenSystem, 50);

}  // namespace engine
