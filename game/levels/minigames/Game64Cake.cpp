/*
 * Registers the cake's eventCollider field, so its listeners can be set from data.
 */
#include "levels/minigames/Game64Cake.h"

#include "engine/core/registry.h"

REGISTER_COMPONENT(Game64Cake) { r.Field("eventCollider", &Game64Cake::eventCollider); }
