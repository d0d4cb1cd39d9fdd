// A picture in memory (32-bit RGBA pixels) and its copy on each SDL renderer that drew it. The
// pixels stay, so the picture can be drawn by a window and by the off-screen screenshot renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/pixel_box.h"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
namespace soft {
class PixelRuns;
}

class Texture {
 public:
  /// Takes ownership of `surface` (converted to 32-bit RGBA with alpha if it is not already).
  explicit Texture(SDL_Surface* surface);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// Width in pixels.
  int width() const { return width_; }
  /// Height in pixels.
  int height() const { return height_; }
  /// The pixels (null when the conversion failed).
  SDL_Surface* surface() const { return surface_; }
  /// True when every pixel is fully opaque (it can be copied without blending).
  bool opaque() const { return opaque_; }
  /// Texels that are surely fully opaque: all of them for an opaque picture, else a large box around
  /// the centre (a picture opaque but for an anti-aliased edge); empty when the centre is not opaque.
  /// Worked out on first use.
  const PixelBox& opaqueBox() const;
  /// The pixels of `drawnAt` that show only texels of `opaqueBox()` when the whole picture is drawn
  /// onto them (nearest sampling, mirrored by `flip`'s SDL_FLIP_HORIZONTAL / SDL_FLIP_VERTICAL bits);
  /// empty when there are none.
  PixelBox OpaqueIn(const PixelBox& drawnAt, int flip = 0) const;
  /// Where its rows are transparent, opaque or in between, once asked for in a second `frame` (null
  /// before, for an opaque picture, which is copied whole, and for a small one, blended whole).
  const soft::PixelRuns* runs(uint64_t frame) const;
  /// A number no other picture of this process has had: tells a picture apart from one made later
  /// at the same address.
  uint64_t serial() const { return serial_; }
  /// The whole texels showing `uv` (0..1, y down), at least one.
  PixelBox Texels(const Rect& uv) const;
  /// The copy on `renderer`, uploaded on first use; null when the upload fails.
  SDL_Texture* On(SDL_Renderer* renderer);
  /// Drops every copy made on `renderer` (called before that renderer is destroyed).
  static void ReleaseRenderer(SDL_Renderer* renderer);
  /// Bytes of pixels held by every picture in memory now (their copies on renderers not counted).
  static size_t liveBytes();

 private:
  SDL_Surface* surface_ = nullptr;
  int width_ = 0, height_ = 0;
  bool opaque_ = false;
  mutable bool opaqueBoxKnown_ = false;
  mutable PixelBox opaqueBox_;
  mutable std::unique_ptr<soft::PixelRuns> runs_;
  mutable uint64_t runsFirstAsked_ = 0;
  uint64_t serial_ = 0;
  std::vector<std::pair<SDL_Renderer*, SDL_Texture*>> uploads_;
};

}  // namespace engine
