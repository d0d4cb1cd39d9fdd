/*
 * Exposes the button's press and release events to the scene by field name.
 */
#include "levels/interaction/ButtonMultiTouch.h"

#include "engine/core/registry.h"

REGISTER_COMPONENT(ButtonMultiTouch) {
  r.Field("onEventPointDown", &ButtonMultiTouch::onEventPointDown)
      .Field("onEventPointUp", &ButtonMultiTouch::onEventPointUp);
}
