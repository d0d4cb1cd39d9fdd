/*
 * Registers the draggable slice with what DragProp registers, adding no fields.
 */
#include "levels/interaction/ButtonTomatoChip.h"

#include "engine/core/registry.h"

REGISTER_COMPONENT(ButtonTomatoChip) { r.Base<DragProp>(); }
