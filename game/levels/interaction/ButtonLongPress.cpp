/*
 * Sorts pointer input into holds and clicks by time. The pointer handlers only set flags and
 * counters, apart from onPointUp, which fires at once; Update measures the times and fires the
 * other events.
 */
#include "levels/interaction/ButtonLongPress.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"

void ButtonLongPress::Update() {
  float dt = engine::Engine::Get().time().deltaTime;
  engine::ObjectId self = id();
  // A listener may destroy this button, so its id is checked after an event before members are
  // touched again.
  auto alive = [self] { return engine::ObjectTable::Resolve(self) != nullptr; };
  if (isDown) {
    // This also stops the click window below: pending clicks wait while a reported hold lasts.
    if (responseOnceByPress && isPress) return;
    downTime += dt;
    if (downTime > pressDurationTime) {
      isPress = true;
      onPress.Invoke();
      if (!alive()) return;
    }
    if (!isCallPointDown && downTime > pointDownDelayTime) {
      isCallPointDown = true;
      onPointDown.Invoke();
      if (!alive()) return;
    }
  }
  if (clickTimes > 0) {
    clickIntervalTime += dt;
    // The window runs from the first click and later ones don't extend it; three clicks within it
    // make one onDoubleClick.
    if (clickIntervalTime >= doubleClickIntervalTime) {
      bool single = clickTimes == 1;
      clickIntervalTime = 0;
      clickTimes = 0;
      (single ? onClick : onDoubleClick).Invoke();
    }
  }
}

void ButtonLongPress::OnDisable() {
  isDown = false;
  isPress = false;
}

void ButtonLongPress::OnPointerDown(engine::PointerEvent&) {
  downTime = 0;
  isCallPointDown = false;
  isDown = true;
}

void ButtonLongPress::OnPointerUp(engine::PointerEvent&) {
  // isPress is left set here so that the click following the release can recognise a long press
  // and drop it.
  isDown = false;
  onPointUp.Invoke();
}

void ButtonLongPress::OnPointerExit(engine::PointerEvent&) {
  isDown = false;
  isPress = false;
}

void ButtonLongPress::OnPointerClick(engine::PointerEvent&) {
  if (isPress)
    isPress = false;
  else
    ++clickTimes;
}

REGISTER_COMPONENT(ButtonLongPress) {
  r.Field("pressDurationTime", &ButtonLongPress::pressDurationTime)
      .Field("responseOnceByPress", &ButtonLongPress::responseOnceByPress)
      .Field("doubleClickIntervalTime", &ButtonLongPress::doubleClickIntervalTime)
      .Field("pointDownDelayTime", &ButtonLongPress::pointDownDelayTime)
      .Field("onPointDown", &ButtonLongPress::onPointDown)
      .Field("onPointUp", &ButtonLongPress::onPointUp)
      .Field("onDoubleClick", &ButtonLongPress::onDoubleClick)
      .Field("onPress", &ButtonLongPress::onPress)
      .Field("onClick", &ButtonLongPress::onClick);
}
