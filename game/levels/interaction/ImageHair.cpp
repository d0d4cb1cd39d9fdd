/*
 * Registers ImageHair as a component on top of DragProp's registration.
 */
#include "levels/interaction/ImageHair.h"

#include "engine/core/registry.h"

REGISTER_COMPONENT(ImageHair) { r.Base<DragProp>(); }
