// The sun that is dragged away; every release asks its level whether the sun is gone.
#pragma once

#include "levels/interaction/DragProp.h"

class ImageSun : public DragProp, public engine::PointerUpHandler {
 public:
  engine::Ref<engine::Node>
      game47;  ///< the node of its level (a SunDragLevel); default: the nearest one above

  void OnPointerUp(engine::PointerEvent& e) override;  ///< the level's CheckWin
};
