/*
 * Registers both contact events as fields under their own names.
 */
#include "levels/minigames/Game36Role.h"

#include "engine/core/registry.h"

REGISTER_COMPONENT(Game36Role) {
  r.Field("eventSuccess", &Game36Role::eventSuccess).Field("eventFailed", &Game36Role::eventFailed);
}
