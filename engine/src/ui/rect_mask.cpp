/*
 * Registers the RectMask2D component without fields or methods of its own.
 */
#include "engine/ui/rect_mask.h"

#include "engine/core/registry.h"

namespace engine {

REGISTER_COMPONENT(RectMask2D) {}

}  // namespace engine
