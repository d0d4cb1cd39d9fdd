/*
 * Registers the wall's eventCollider field under the name that data uses.
 */
#include "levels/minigames/Game64Wall.h"

#include "engine/core/registry.h"

REGISTER_COMPONENT(Game64Wall) { r.Field("eventCollider", &Game64Wall::eventCollider); }
