// Base of the draggable level props: the element follows the finger (drag-follow rule) and notes
// that it was dragged, so a prop can tell a tap from a drag.
#pragma once

#include "engine/core/component.h"
#include "engine/input/pointer_handlers.h"

class DragProp : public engine::Component, public engine::PointerDownHandler, public engine::DragHandler {
 public:
  engine::Ref<engine::Node> parentRectTransform;  ///< rectangle the pointer is measured in (set in the scene)
  engine::Vec2 offset;                       ///< element position minus pointer point, taken at the press
  engine::Ref<engine::Node> _rectTransform;  ///< the element (own node)
  bool hasDrag = false;                      ///< a drag step happened since the press

  void Awake() override { _rectTransform = node(); }
  /// Drag-follow step 1. A press starts a new gesture, so `hasDrag` is cleared here too.
  void OnPointerDown(engine::PointerEvent& e) override;
  /// `hasDrag`, then drag-follow step 2.
  void OnDrag(engine::PointerEvent& e) override;

 protected:
  /// Moves the element after a drag step (props add their own checks after it).
  void Follow(engine::PointerEvent& e);
};
