/*
 * Registers Game16 on top of JoinPiecesLevel, with no fields of its own.
 */
#include "levels/minigames/Game16.h"

#include "engine/core/registry.h"

REGISTER_COMPONENT(Game16) { r.Base<JoinPiecesLevel>(); }
