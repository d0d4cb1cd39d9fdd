// A chicken that follows the finger. Shaken hard enough (nine moves of more than `distance`), the big
// chicken drops the small one; a tap answers the level: right on "ButtonSmall", wrong elsewhere.
#pragma once

#include "levels/interaction/DragProp.h"

class ButtonChicken : public DragProp, public engine::PointerClickHandler {
 public:
  engine::Ref<engine::Node>
      game121;                    ///< the node of its level (a ChickenLevel); default: the nearest one above
  bool bBornChicken = false;      ///< still holds the small chicken (set in the scene)
  engine::Vec2 originalPosition;  ///< reference point of the shake test
  int shakeCount = 0;             ///< shake moves so far
  float distance = 50;            ///< a shake move is longer than this (reference px)

  /// Counts a move to `pos` longer than `distance` from the last counted one; true from the ninth.
  bool ShakeCheck(engine::Vec2 pos);

  void OnDrag(engine::PointerEvent& e) override;          ///< follows, and shakes the small chicken out
  void OnPointerClick(engine::PointerEvent& e) override;  ///< a tap answers; ends the shake
};
