// Base of everything drawn on a canvas (Image, Text, ...): tint colour and the hit-test flag.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/pixel_box.h"
#include "engine/ui/look_hash.h"

namespace engine {

class Renderer;

class Graphic : public Component {
 public:
  Graphic() : Component(ComponentKind::Graphic) {}
  Color color{1, 1, 1, 1};    ///< tint; alpha multiplies with canvas groups
  bool raycastTarget = true;  ///< takes pointer hits (alpha is ignored)
  /// Draws into the renderer with the node's world transform and the accumulated group alpha.
  virtual void Draw(Renderer& renderer, const Mat4& world, float alpha) {}
  /// Adds everything besides its pose and group alpha that decides how it looks to `hash`; false when
  /// its look cannot be told apart from frame to frame (it then counts as changed every frame).
  virtual bool HashLook(LookHash& hash) { return false; }
  /// Adds to `hash` what `world` changes of the pixels it draws (the whole pixels it lands on); false
  /// when it cannot tell (the matrix itself is taken then). The renderer asks for the pose and then
  /// the look of a graphic in a row, nothing changing in between: the look may use what the pose found.
  virtual bool HashPose(const Mat4& world, LookHash& hash) { return false; }
  /// The screen pixels a Draw with `world` may touch; false when it cannot tell (the whole screen).
  virtual bool DrawnBox(const Mat4& world, PixelBox& box) { return false; }
  /// Screen pixels that a Draw with `world` and `alpha` surely covers with fully opaque pixels, so
  /// what lies under them need not be drawn; false when it knows of none. Has no side effects.
  virtual bool OpaqueBox(const Mat4& world, float alpha, PixelBox& box) { return false; }
};

}  // namespace engine
