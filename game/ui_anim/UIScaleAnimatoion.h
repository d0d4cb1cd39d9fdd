// Pop-in: whenever the element is shown it grows from `fromScale` to `targetScale` with a slight
// overshoot; hiding it mid-way cancels the pop, and the next showing starts over.
#pragma once

#include "engine/core/component.h"
#include "engine/tween/tween_handle.h"

class UIScaleAnimatoion : public engine::Component {
 public:
  float fromScale = 0.1f;      ///< scale at which the pop starts
  float targetScale = 1;       ///< scale at which it ends
  float delayTime = 0;         ///< seconds before the pop
  float playDuration = 0.5;    ///< seconds of the pop
  engine::TweenHandle _descr;  ///< the running pop, if any

  /// Starts the pop (unless one already runs).
  void OnEnable() override;
  /// Cancels a running pop.
  void OnDisable() override;
};
