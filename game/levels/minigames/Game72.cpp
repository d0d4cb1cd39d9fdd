/*
 * Registers the joining level, which adds only its winning pairs to JoinPiecesLevel.
 */
#include "levels/minigames/Game72.h"

#include "engine/core/registry.h"

REGISTER_COMPONENT(Game72) { r.Base<JoinPiecesLevel>(); }
