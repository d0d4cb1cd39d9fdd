/*
 * Takes the grip offset at the press and reapplies it on each drag step.
 */
#include "levels/interaction/DragProp.h"

#include "engine/core/registry.h"
#include "levels/interaction/DragFollow.h"

void DragProp::OnPointerDown(engine::PointerEvent& e) {
  hasDrag = false;
  DragFollowPress(DragSpace(parentRectTransform, node()), _rectTransform.get(), e.position, offset);
}

void DragProp::OnDrag(engine::PointerEvent& e) {
  // Set apart from the move's result, so the gesture counts as a drag even when the pointer has no
  // local position.
  hasDrag = true;
  Follow(e);
}

void DragProp::Follow(engine::PointerEvent& e) {
  DragFollowStep(DragSpace(parentRectTransform, node()), _rectTransform.get(), e.position, offset);
}

REGISTER_COMPONENT(DragProp) { r.Field("parentRectTransform", &DragProp::parentRectTransform); }
