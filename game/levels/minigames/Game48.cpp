/*
 * Registers both answer handlers; "ClickOK" is also the rightHandler given to ChoiceLevel.
 */
#include "levels/minigames/Game48.h"

#include "engine/core/registry.h"

REGISTER_COMPONENT(Game48) {
  r.Base<GameBase>().Method("ClickOK", &Game48::ClickOK).Method("ClickError", &Game48::ClickError);
}
