// Drags an element with the finger (drag-follow rule) and tells the level about press, release and
// a tap without any drag step. While pressed it can let drops through and draw itself on top.
#pragma once

#include "engine/core/bound_event.h"
#include "engine/core/component.h"
#include "engine/input/pointer_handlers.h"

class DragCom : public engine::Component,
                public engine::PointerDownHandler,
                public engine::DragHandler,
                public engine::PointerUpHandler,
                public engine::EndDragHandler {
 public:
  engine::Ref<engine::Node>
      parentRectTransform;                   ///< rectangle the pointer is measured in; default: the parent
  engine::Vec2 offset;                       ///< element position minus pointer point, taken at the press
  engine::Ref<engine::Node> _rectTransform;  ///< the element (its own node)
  engine::Vec2 originalPos;                  ///< where RevertPos puts it back (position when created)
  engine::BoundEvent onEventPointDown;       ///< press
  engine::BoundEvent onEventPointUp;         ///< release
  engine::BoundEvent onEventClick;           ///< release without any drag step
  bool hasDrag = false;                      ///< a drag step happened since the press
  bool bDisableRaycast = false;              ///< while pressed, its image lets pointer hits through
  int indexSibling = 0;                      ///< drawing-order index saved at the press
  bool bSetSiblingIndex = false;             ///< while pressed, it is drawn above its siblings
  /// A drag that no drop accepted (Accept) puts the piece back at `originalPos` and raises onWrongDrop.
  bool bRevertOnWrongDrop = false;
  engine::BoundEvent onWrongDrop;  ///< the piece went back after a wrong drop (bRevertOnWrongDrop)

  /// Puts the element back at `originalPos`.
  void RevertPos();
  /// Called by the level's drop handler when the drop is right: this drag keeps the piece where it is.
  void Accept();

  void Awake() override;                                 ///< remembers the element and its position
  void OnDisable() override;                             ///< hidden while pressed: takes hits again
  void OnPointerDown(engine::PointerEvent& e) override;  ///< takes the offset
  void OnDrag(engine::PointerEvent& e) override;         ///< follows the finger
  void OnPointerUp(engine::PointerEvent& e) override;    ///< release, and the click without a drag
  void OnEndDrag(engine::PointerEvent& e) override;      ///< after the drop: back unless accepted

 private:
  void SetRaycast(bool on);
  bool pressed_ = false;   // between a press and its release
  bool accepted_ = false;  // a drop of this drag was accepted
};
