// A tomato slice that follows the finger; a tap does nothing of its own.
#pragma once

#include "levels/interaction/DragProp.h"

class ButtonTomatoChip : public DragProp, public engine::PointerClickHandler {
 public:
  /// The click that ends a drag only clears `hasDrag`.
  void OnPointerClick(engine::PointerEvent&) override { hasDrag = false; }
};
