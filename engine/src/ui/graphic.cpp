/*
 * Registers the color and raycastTarget fields that Image's registration builds on.
 */
#include "engine/ui/graphic.h"

#include "engine/core/registry.h"

namespace engine {

REGISTER_COMPONENT(Graphic) {
  r.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
