/*
 * Registers the typed-answer level, which adds only its answer to TypedAnswerLevel.
 */
#include "levels/minigames/Game71.h"

#include "engine/core/registry.h"

REGISTER_COMPONENT(Game71) { r.Base<TypedAnswerLevel>(); }
