// A box of whole pixels on the reference screen, rows counted from the top as the drawing surface
// stores them: what the renderer clips to, what a graphic covers, what changed between frames.
#pragma once

#include <algorithm>

namespace engine {

/// Pixels [x0, x1) x [y0, y1); empty when either side has no pixel.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  /// True when it holds no pixel.
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  /// Number of pixels (0 when empty).
  long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  /// The pixels in both (possibly empty).
  PixelBox Intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  /// The smallest box holding both (an empty side is ignored).
  PixelBox Union(const PixelBox& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  /// True when every pixel of `o` is in this box (an empty `o` is).
  bool Contains(const PixelBox& o) const {
    return o.Empty() || (o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1);
  }
  /// True when they share a pixel.
  bool Overlaps(const PixelBox& o) const { return !Intersect(o).Empty(); }
  bool operator==(const PixelBox&) const = default;
};

}  // namespace engine
