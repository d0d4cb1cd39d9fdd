// The tween subsystem: owns every tween and advances them in FramePhase::Tweens. Code uses Tween;
// the subsystem only exists so the engine creates, drives and shuts down the store with itself.
#pragma once

#include <memory>

#include "engine/core/engine.h"

namespace engine {

class TweenStore;

class TweenSystem : public Subsystem {
 public:
  TweenSystem();
  ~TweenSystem() override;
  /// Advances the tweens in the tween phase.
  void OnFrame(FramePhase phase, float dt) override;
  /// Drops every tween, running no callback, before the scenes go.
  void OnShutdown() override;
  /// The store of the engine being run; null when there is none.
  static TweenStore* Current();

 private:
  std::unique_ptr<TweenStore> store_;
};

}  // namespace engine
