/*
 * Registers the component with GameBase as its base and exposes both click handlers by name.
 */
#include "levels/minigames/Game49.h"

#include "engine/core/registry.h"

REGISTER_COMPONENT(Game49) {
  r.Base<GameBase>().Method("ClickRight", &Game49::ClickRight).Method("ClickError", &Game49::ClickError);
}
