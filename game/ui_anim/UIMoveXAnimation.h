// Horizontal slide of a panel: slides in from `srcX` whenever it is shown, and out to `srcX` on Close.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/tween/tween_handle.h"

class UIMoveXAnimation : public engine::Component {
 public:
  bool bLocal = true;          ///< slide in the parent's coordinates (true) or in world coordinates
  float srcX = 0;              ///< x the element slides in from and out to
  float delayTime = 0;         ///< seconds before each slide
  float playDuration = 0.5;    ///< seconds of each slide
  engine::TweenHandle _descr;  ///< the running slide, if any

  /// Slides in from `srcX` to where the element stands (unless a slide already runs).
  void OnEnable() override;
  /// Cancels a running slide, leaving the element where it stood.
  void OnDisable() override;

  /// Slides out to `srcX`, then calls `actionEnd` and puts the element at (0, 0, 0).
  void Close(std::function<void()> actionEnd);
  /// Shown again during the closing slide: drops the close (and its `actionEnd`) and slides back in.
  void Reopen();
  /// True while the closing slide runs.
  bool closing() const { return closing_; }

 private:
  void SlideIn();
  float restX_ = 0;       ///< x the element rests at when shown
  bool closing_ = false;  ///< the closing slide runs
  float CurrentX() const;
  void SetX(float x);
};
