// Base of everything drawn on a canvas (Image, Text, ...): tint colour and the hit-test flag.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Renderer;

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};    ///< tint; alpha multiplies with canvas groups
  bool raycastTarget = true;  ///< takes pointer hits (alpha is ignored)
  /// Draws into the renderer with the node's world transform and the accumulated group alpha.
  virtual void Draw(Renderer& renderer, const Mat4& world, float alpha) {}
};

}  // namespace engine
