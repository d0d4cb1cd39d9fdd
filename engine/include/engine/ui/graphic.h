// Base of everything drawn on a canvas (Image, Text, ...): tint colour and the hit-test flag.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/look_hash.h"

namespace engine {

class Renderer;

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};    ///< tint; alpha multiplies with canvas groups
  bool raycastTarget = true;  ///< takes pointer hits (alpha is ignored)
  /// Draws into the renderer with the node's world transform and the accumulated group alpha.
  virtual void Draw(Renderer& renderer, const Mat4& world, float alpha) {}
  /// Adds everything besides its pose and group alpha that decides how it looks to `hash`; false when
  /// its look cannot be told apart from frame to frame (it then counts as changed every frame).
  virtual bool HashLook(LookHash& hash) { return false; }
};

}  // namespace engine
