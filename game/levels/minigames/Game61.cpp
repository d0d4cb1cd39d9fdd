/*
 * Registers the level on top of TypedAnswerLevel, adding nothing to bind.
 */
#include "levels/minigames/Game61.h"

#include "engine/core/registry.h"

REGISTER_COMPONENT(Game61) { r.Base<TypedAnswerLevel>(); }
