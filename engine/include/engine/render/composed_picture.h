// Quads of one texture that tile a rectangle (the nine parts of a sliced panel), composed once into
// a picture at the pixels they cover, so each frame draws one copy instead of nine scaled ones. The
// picture is remade when its parts land on other pixels, and lives in the raster budget.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/pixel_box.h"
#include "engine/render/raster_budget.h"
#include "engine/render/texture.h"

namespace engine {

class ComposedPicture {
 public:
  ComposedPicture() = default;
  ~ComposedPicture();
  ComposedPicture(const ComposedPicture&) = delete;
  ComposedPicture& operator=(const ComposedPicture&) = delete;

  /// The `count` quads `parts` (local rectangles) of `texture` showing `uvs` (0..1, y down) under
  /// `world`, composed into one picture; `box` receives the screen pixels it covers. Null when a part
  /// does not land axis-aligned and unmirrored (draw the parts one by one then), when the picture
  /// would have to be made anew and `makeNew` is false, or on failure.
  Texture* Compose(Texture* texture, const Mat4& world, const Rect* parts, const Rect* uvs, int count,
                   PixelBox& box, bool makeNew = true);
  /// Pictures composed so far, by every instance.
  static uint64_t compositions();
  /// The screen pixels the composed picture for these arguments surely covers opaquely, when that
  /// picture is already made (nothing is composed here); false otherwise.
  bool OpaqueBox(Texture* texture, const Mat4& world, const Rect* parts, const Rect* uvs, int count,
                 PixelBox& box) const;
  /// Releases the picture.
  void Drop();

 private:
  // Part boxes relative to the picture and the texels they show; false when one is turned.
  bool KeyFor(Texture* texture, const Mat4& world, const Rect* parts, const Rect* uvs, int count,
              std::vector<int>& key, PixelBox& box) const;

  std::unique_ptr<Texture> picture_;
  std::vector<int> key_;
  const Texture* source_ = nullptr;
  RasterBudget::Id budget_ = 0;
};

}  // namespace engine
