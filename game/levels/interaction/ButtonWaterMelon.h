// A watermelon piece that follows the finger; a tap answers the level: right on the element named
// "ButtonRight", wrong on any other.
#pragma once

#include "levels/interaction/DragProp.h"

class ButtonWaterMelon : public DragProp, public engine::PointerClickHandler {
 public:
  engine::Ref<engine::Node>
      game8;  ///< the node of its level (a TapAnswerLevel); default: the nearest one above

  /// A tap answers; the click that ends a drag only clears `hasDrag`.
  void OnPointerClick(engine::PointerEvent& e) override;
};
