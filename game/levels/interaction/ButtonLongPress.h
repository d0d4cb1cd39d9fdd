// One element that tells press, long press, click and double click apart. A click is reported
// `doubleClickIntervalTime` after it happens, once it is clear that no second click follows; the
// click that ends a long press is not a click.
#pragma once

#include "engine/core/bound_event.h"
#include "engine/core/component.h"
#include "engine/input/pointer_handlers.h"

class ButtonLongPress : public engine::Component,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler,
                        public engine::PointerExitHandler,
                        public engine::PointerClickHandler {
 public:
  float pressDurationTime = 1;           ///< hold time after which onPress fires (s)
  bool responseOnceByPress = false;      ///< onPress once per hold instead of every frame
  float doubleClickIntervalTime = 0.5f;  ///< window after a click for a second one (s)
  float pointDownDelayTime = 1;          ///< hold time after which onPointDown fires, once per press (s)
  engine::BoundEvent onPointDown;        ///< held for pointDownDelayTime
  engine::BoundEvent onPointUp;          ///< released
  engine::BoundEvent onDoubleClick;      ///< two or more clicks within the window
  engine::BoundEvent onPress;            ///< held past pressDurationTime
  engine::BoundEvent onClick;            ///< one click, reported after the window
  bool isCallPointDown = false;          ///< onPointDown fired for this press
  bool isDown = false;                   ///< a press is held
  bool isPress = false;                  ///< the current or last hold became a long press
  float downTime = 0;                    ///< time held (s)
  float clickIntervalTime = 0;           ///< time since the first pending click (s)
  int clickTimes = 0;                    ///< clicks pending

  void Update() override;                                 ///< hold timing and the click window
  void OnDisable() override;                              ///< a hidden button is not held
  void OnPointerDown(engine::PointerEvent& e) override;   ///< a hold starts
  void OnPointerUp(engine::PointerEvent& e) override;     ///< the hold ends
  void OnPointerExit(engine::PointerEvent& e) override;   ///< the hold is off
  void OnPointerClick(engine::PointerEvent& e) override;  ///< counts a click unless it ended a long press
};
