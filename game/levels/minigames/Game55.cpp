/*
 * Registers the level on top of Game10, with no fields or methods added.
 */
#include "levels/minigames/Game55.h"

#include "engine/core/registry.h"

REGISTER_COMPONENT(Game55) { r.Base<Game10>(); }
