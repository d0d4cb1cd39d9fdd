// Fade of a picture's opacity from `fromAlpha` to `targetAlpha` whenever the element is shown.
// Values of at most 1 are fractions; larger values are on the 0-255 scale.
#pragma once

#include "engine/core/component.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"

class UIFadeAnimation : public engine::Component {
 public:
  float fromAlpha = 255;               ///< opacity at which the fade starts
  float targetAlpha = 216;             ///< opacity at which it ends
  float delayTime = 0;                 ///< seconds before the fade
  float playDuration = 0.5;            ///< seconds of the fade
  engine::TweenHandle _descr;          ///< the running fade, if any
  engine::Ref<engine::Image> bgImage;  ///< the picture faded (the element's own, found at creation)

  /// A value on either scale as a fraction: at most 1 as it is, else divided by 255.
  static float ToFraction(float value) { return value <= 1 ? value : value / 255.0f; }

  /// Finds the element's picture.
  void Awake() override;
  /// Starts the fade (unless one runs).
  void OnEnable() override;
  /// Cancels a running fade.
  void OnDisable() override;

 private:
  void SetAlpha(float value);
};
