/*
 * Makes the two tap handlers bindable by name on top of GameBase's registration.
 */
#include "levels/minigames/Game5.h"

#include "engine/core/registry.h"

REGISTER_COMPONENT(Game5) {
  r.Base<GameBase>().Method("ClickOK", &Game5::ClickOK).Method("ClickError", &Game5::ClickError);
}
