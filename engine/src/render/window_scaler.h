// The kept picture of the reference screen scaled smoothly (bilinear) to the pixels a window shows
// it at, box by box: one mapping for the whole picture, so a box scaled alone matches the same box of
// the whole picture scaled at once, and a window only pays for what changed.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/pixel_box.h"

namespace engine {

class WindowScaler {
 public:
  /// Maps a `sourceWidth` x `sourceHeight` picture onto `width` x `height` pixels; false when that
  /// is the mapping already.
  bool Resize(int width, int height, int sourceWidth, int sourceHeight);
  /// The output pixels that change when the source pixels `box` change.
  PixelBox OutputBox(const PixelBox& box) const;
  /// Writes the output pixels `box` from `source` (the source size; 32-bit) into `out` (32-bit), the
  /// output's top-left at `outX`, `outY` of it.
  void Scale(const SDL_Surface* source, SDL_Surface* out, const PixelBox& box, int outX = 0,
             int outY = 0) const;

 private:
  struct Tap {
    int first;       // the source pixel before the sample point
    uint32_t right;  // the weight of the one after, 0..256
  };
  static std::vector<Tap> Taps(int out, int source);
  int width_ = 0, height_ = 0, sourceWidth_ = 0, sourceHeight_ = 0;
  std::vector<Tap> columns_, rows_;
};

}  // namespace engine
