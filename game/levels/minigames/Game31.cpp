/*
 * Registers Game31 on top of Game10's registration, adding no fields.
 */
#include "levels/minigames/Game31.h"

#include "engine/core/registry.h"

REGISTER_COMPONENT(Game31) { r.Base<Game10>(); }
