// A button held by its own finger: press and release events, so several can be held at once.
#pragma once

#include "engine/core/bound_event.h"
#include "engine/core/component.h"
#include "engine/input/pointer_handlers.h"

class ButtonMultiTouch : public engine::Component,
                         public engine::PointerDownHandler,
                         public engine::PointerUpHandler {
 public:
  engine::BoundEvent onEventPointDown;  ///< a finger went down on it
  engine::BoundEvent onEventPointUp;    ///< that finger lifted

  void OnPointerDown(engine::PointerEvent&) override { onEventPointDown.Invoke(); }
  void OnPointerUp(engine::PointerEvent&) override { onEventPointUp.Invoke(); }
};
