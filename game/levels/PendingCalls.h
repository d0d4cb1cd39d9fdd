// The delayed calls a level may still have to take back: a reset, a board clear, a light that
// turns back. A reset cancels them all, so a call scheduled before it cannot undo what came after.
#pragma once

#include <vector>

#include "engine/tween/tween_handle.h"

class PendingCalls {
 public:
  /// Keeps `call` so that CancelAll can stop it; returns it for chaining.
  engine::TweenHandle Add(engine::TweenHandle call);
  /// Stops every kept call that has not run yet.
  void CancelAll();
  /// True while a kept call has not run yet.
  bool AnyRunning() const;

 private:
  std::vector<engine::TweenHandle> calls_;
};
