// Clips everything below the node to its rectangle (scroll views). Hits outside the clip are ignored.
#pragma once

#include "engine/core/component.h"

namespace engine {

class RectMask2D : public Component {
 public:
  RectMask2D() : Component(ComponentKind::RectMask) {}
};

}  // namespace engine
