// A brush rubbed over a picture: every move of more than 50 reference pixels is a stroke. With a
// level set in `game70` the picture fades by a fifth per stroke; otherwise every stroke is sent as
// "BRUSH_MOVEING" (count as data, the brush as sender) and a tap as "BRUSH_CLICK".
#pragma once

#include "engine/core/component.h"
#include "engine/input/pointer_handlers.h"

class BtnBrush : public engine::Component,
                 public engine::PointerDownHandler,
                 public engine::DragHandler,
                 public engine::PointerUpHandler {
 public:
  static constexpr float kStrokeLength = 50;  ///< reference px between two strokes

  int count = 0;                     ///< strokes so far
  bool hasDrag = false;              ///< a drag step happened since the press
  engine::Ref<engine::Node> game70;  ///< the node of a BrushFadeLevel, or none
  engine::Vec2 posLast;              ///< where the last stroke ended (screen point)

  /// Forgets the strokes.
  void ResetState() { count = 0; }

  void OnPointerDown(engine::PointerEvent& e) override;  ///< the stroke starts at the press point
  void OnDrag(engine::PointerEvent& e) override;         ///< counts strokes
  void OnPointerUp(engine::PointerEvent& e) override;    ///< a tap is "BRUSH_CLICK"
};
