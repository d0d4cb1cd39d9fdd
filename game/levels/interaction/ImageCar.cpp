/*
 * Registers ImageCar as a component on top of DragProp's registration.
 */
#include "levels/interaction/ImageCar.h"

#include "engine/core/registry.h"

REGISTER_COMPONENT(ImageCar) { r.Base<DragProp>(); }
