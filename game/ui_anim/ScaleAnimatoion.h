// Endless pulse: the element scales to `targetScale` and back, ping-pong, while it is shown.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/tween_handle.h"

class ScaleAnimatoion : public engine::Component {
 public:
  float targetScale = 1.2f;    ///< scale at the far end of the pulse
  float delayTime = 0;         ///< seconds before the pulse starts
  float playDuration = 0.5;    ///< seconds of one half of the pulse
  bool autoPlay = true;        ///< pulse whenever shown
  engine::TweenHandle _descr;  ///< the running pulse, if any
  engine::Vec3 scaleOld;       ///< the element's own scale, remembered at its start

  /// Remembers the element's own scale.
  void Start() override;
  /// Starts pulsing when `autoPlay`.
  void OnEnable() override;
  /// Stops pulsing.
  void OnDisable() override;

  /// Starts the pulse (unless one runs).
  void StartAnimation();
  /// Stops the pulse and puts the element back at its own scale.
  void StopAnimation();

 private:
  bool scaleKnown_ = false;
};
