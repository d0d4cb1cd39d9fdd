/*
 * Makes ResetState callable by name, restoring the position saved in Awake.
 */
#include "levels/interaction/CircleCom.h"

#include "engine/core/registry.h"

REGISTER_COMPONENT(CircleCom) { r.Method("ResetState", &CircleCom::ResetState); }
