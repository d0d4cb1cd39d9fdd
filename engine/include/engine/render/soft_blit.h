// Drawing straight into a 32-bit ARGB surface, for the off-screen frame: filled and textured
// rectangles (nearest sampling, tint, straight-alpha blending with the software renderer's
// arithmetic). Many times faster than SDL's generic blitters: a picture's fully transparent and
// fully opaque runs are skipped and copied, and only the rest is blended, several pixels at a time.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine::soft {

/// The runs of a picture's rows that are fully opaque (copied) or partly transparent (blended);
/// what lies between them is fully transparent and skipped. Worked out once per picture.
class PixelRuns {
 public:
  struct Run {
    uint32_t x0, x1;  // columns [x0, x1)
    bool solid;       // every pixel fully opaque
  };
  explicit PixelRuns(const SDL_Surface* picture);
  /// True when a picture of `w` x `h` is worth its runs: a small one is blended whole, as reading
  /// its runs from memory would cost more than they save.
  static bool Pay(int w, int h) { return static_cast<long long>(w) * h >= kSmallestArea; }
  const Run* begin(int y) const { return runs_.data() + rowStart_[static_cast<size_t>(y)]; }
  const Run* end(int y) const { return runs_.data() + rowStart_[static_cast<size_t>(y) + 1]; }
  /// Bytes the runs take.
  size_t bytes() const { return rowStart_.size() * sizeof(uint32_t) + runs_.size() * sizeof(Run); }

 private:
  static constexpr long long kSmallestArea = 128 * 128;
  std::vector<uint32_t> rowStart_;
  std::vector<Run> runs_;
};

/// Fills the part of `rect` inside `clip` with `color`, blended unless it is opaque.
void FillRect(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color color);

/// Copies `srcRect` of `src` onto `dstRect` of `dst` (scaled by nearest sampling, mirrored by
/// `flip`: SDL_FLIP_HORIZONTAL / SDL_FLIP_VERTICAL bits), tinted by `tint`, within `clip`; blended
/// unless `opaque` (every source pixel and the tint fully opaque). `runs`, when given, are those of
/// `src`: an unscaled copy then skips and copies what needs no blending.
void CopyRect(SDL_Surface* dst, const SDL_Rect& clip, SDL_Surface* src, const SDL_Rect& srcRect,
              const SDL_Rect& dstRect, int flip, SDL_Color tint, bool opaque,
              const PixelRuns* runs = nullptr);

/// The blending loops: plain C++ everywhere, SSE2 and AVX2 where the processor has them. All give
/// the same pixels.
enum class BlendPath { Plain, Sse2, Avx2 };
/// The fastest path this processor runs.
BlendPath BestBlendPath();
/// The path in use (the fastest, unless another was chosen).
BlendPath ActiveBlendPath();
/// Chooses a path (one this processor lacks falls back to the best it has); for tests.
void UseBlendPath(BlendPath path);

}  // namespace engine::soft
