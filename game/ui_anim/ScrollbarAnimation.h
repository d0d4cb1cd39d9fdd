// Endless sweep of a scrollbar between 0 and 1, a full sweep every 10 seconds.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/scrollbar.h"

class ScrollbarAnimation : public engine::Component {
 public:
  engine::Ref<engine::Scrollbar> mScrollbar;  ///< the scrollbar swept, may be absent
  bool bAdd = true;                           ///< sweeping toward 1 (true) or toward 0

  /// Moves the value by a tenth of the frame time and turns at the ends.
  void Update() override;
};
