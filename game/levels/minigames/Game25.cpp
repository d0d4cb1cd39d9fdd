/*
 * Registers both tap handlers; SuccessClick is also the rightHandler name given in the
 * constructor.
 */
#include "levels/minigames/Game25.h"

#include "engine/core/registry.h"

REGISTER_COMPONENT(Game25) {
  r.Base<GameBase>().Method("SuccessClick", &Game25::SuccessClick).Method("ErrorClick", &Game25::ErrorClick);
}
