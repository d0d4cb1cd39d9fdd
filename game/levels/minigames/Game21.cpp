/*
 * Registers both answer handlers; ClickRight is also the rightHandler name given in the
 * constructor.
 */
#include "levels/minigames/Game21.h"

#include "engine/core/registry.h"

REGISTER_COMPONENT(Game21) {
  r.Base<GameBase>().Method("ClickRight", &Game21::ClickRight).Method("ClickError", &Game21::ClickError);
}
