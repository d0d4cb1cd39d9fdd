/*
 * Holds a picture as an ARGB8888 surface, works out which parts are opaque, and uploads it to
 * renderers on demand. The constructor settles the pixel format and overall opacity, which the
 * later opaque-box and run queries rely on; those are computed on first need and kept. Textures
 * enter a shared list on construction and leave it on destruction, and liveBytes and
 * ReleaseRenderer walk that list. It has no lock, so these operations must not overlap across
 * threads.
 */
#include "engine/render/texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/soft_blit.h"

namespace engine {
namespace {

// The vector is never destroyed, so a Texture that dies during static teardown can still remove
// itself.
std::vector<Texture*>& live() {
  static auto* v = new std::vector<Texture*>;
  return *v;
}

bool IsOpaqueTexel(const SDL_Surface* s, int x, int y) {
  // The pitch is in bytes and may include padding, so the row is found before casting to 32-bit
  // texels.
  const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
  return (row[x] >> 24) == 0xff;
}

bool OpaqueTexels(const SDL_Surface* s, int x0, int x1, int y0, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (!IsOpaqueTexel(s, x, y)) return false;
  return true;
}

// A large box of fully opaque texels around the picture's centre: grown side by side while the next
// column or row is opaque; empty when the centre is not.
PixelBox OpaqueAroundCentre(const SDL_Surface* s) {
  int cx = s->w / 2, cy = s->h / 2;
  if (s->w == 0 || s->h == 0 || !IsOpaqueTexel(s, cx, cy)) return {};
  PixelBox b{cx, cy, cx + 1, cy + 1};
  // Columns are taken as far as they go before rows, so the box need not be the largest: for a
  // plus sign one texel thick it is the horizontal bar.
  for (bool grew = true; grew;) {
    grew = false;
    while (b.x0 > 0 && OpaqueTexels(s, b.x0 - 1, b.x0, b.y0, b.y1)) --b.x0, grew = true;
    while (b.x1 < s->w && OpaqueTexels(s, b.x1, b.x1 + 1, b.y0, b.y1)) ++b.x1, grew = true;
    while (b.y0 > 0 && OpaqueTexels(s, b.x0, b.x1, b.y0 - 1, b.y0)) --b.y0, grew = true;
    while (b.y1 < s->h && OpaqueTexels(s, b.x0, b.x1, b.y1, b.y1 + 1)) ++b.y1, grew = true;
  }
  return b;
}

// n / d rounded up, for any sign of n and d > 0.
int64_t CeilDiv(int64_t n, int64_t d) { return n >= 0 ? (n + d - 1) / d : -((-n) / d); }

// The destination indexes [i0, i1) of `count` whose nearest source index (of `sourceCount`, as
// soft::CopyRect samples) lies in [from, to).
void SampledFrom(int from, int to, int sourceCount, int count, int& i0, int& i1) {
  // Destination pixel i samples source position (2i + 1) * sourceCount / (2 * count), rounded
  // down; solving for i gives the ceilings below. For source texels [1, 3) of 4 drawn over 8
  // pixels they are 12/8 and 44/8, so the range is [2, 6). The products are 64-bit because they
  // can exceed an int.
  const int64_t twice = 2 * static_cast<int64_t>(sourceCount);
  i0 = static_cast<int>(
      std::clamp<int64_t>(CeilDiv(2 * int64_t{count} * from - sourceCount, twice), 0, count));
  i1 = static_cast<int>(std::clamp<int64_t>(CeilDiv(2 * int64_t{count} * to - sourceCount, twice), 0, count));
}

}  // namespace

// Takes ownership of the surface, which is freed even when its conversion fails. A null surface is
// accepted and leaves a texture without pixels. Serials start at 1 and are not reused.
Texture::Texture(SDL_Surface* surface) {
  static uint64_t lastSerial = 0;
  serial_ = ++lastSerial;
  if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    surface = converted;
  }
  surface_ = surface;
  if (surface_) {
    width_ = surface_->w;
    height_ = surface_->h;
    opaque_ = true;
    for (int y = 0; y < height_ && opaque_; ++y) {
      const auto* row =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
      for (int x = 0; x < width_; ++x)
        if ((row[x] >> 24) != 0xff) {
          opaque_ = false;
          break;
        }
    }
  }
  live().push_back(this);
}

Texture::~Texture() {
  for (auto& [r, t] : uploads_) SDL_DestroyTexture(t);
  if (surface_) SDL_FreeSurface(surface_);
  auto& v = live();
  // Relies on the constructor having listed this object: erasing the end iterator would be
  // undefined.
  v.erase(std::find(v.begin(), v.end(), this));
}

const PixelBox& Texture::opaqueBox() const {
  // A separate flag is needed because an empty box is a valid answer and must not trigger the scan
  // again.
  if (!opaqueBoxKnown_) {
    opaqueBoxKnown_ = true;
    opaqueBox_ = opaque_    ? PixelBox{0, 0, width_, height_}
                 : surface_ ? OpaqueAroundCentre(surface_)
                            : PixelBox{};
  }
  return opaqueBox_;
}

PixelBox Texture::OpaqueIn(const PixelBox& drawnAt, int flip) const {
  const PixelBox& texels = opaqueBox();
  if (texels.Empty() || drawnAt.Empty()) return {};
  const int w = drawnAt.x1 - drawnAt.x0, h = drawnAt.y1 - drawnAt.y0;
  int c0, c1, r0, r1;
  SampledFrom(texels.x0, texels.x1, width_, w, c0, c1);
  SampledFrom(texels.y0, texels.y1, height_, h, r0, r1);
  // Mirroring turns [c0, c1) into [w - c1, w - c0): with w = 8, [2, 5) becomes [3, 6). The
  // exchange hands back the old c1 while storing the new one, before c0 is overwritten.
  if (flip & SDL_FLIP_HORIZONTAL) c0 = w - std::exchange(c1, w - c0);
  if (flip & SDL_FLIP_VERTICAL) r0 = h - std::exchange(r1, h - r0);
  PixelBox box{drawnAt.x0 + c0, drawnAt.y0 + r0, drawnAt.x0 + c1, drawnAt.y0 + r1};
  return box.Empty() ? PixelBox{} : box;
}

const soft::PixelRuns* Texture::runs(uint64_t frame) const {
  // Worked out when the picture is drawn in a second frame: one drawn in a single frame (a size
  // passing by in an animation) would not repay the scan.
  if (runs_ || !surface_ || opaque_ || !soft::PixelRuns::Pay(width_, height_)) return runs_.get();
  // Zero means not asked yet. Until a call with a different frame number the result is null, so
  // callers need a path without runs.
  if (runsFirstAsked_ == 0) runsFirstAsked_ = frame;
  if (frame != runsFirstAsked_) runs_ = std::make_unique<soft::PixelRuns>(surface_);
  return runs_.get();
}

PixelBox Texture::Texels(const Rect& uv) const {
  if (uv == Rect{0, 0, 1, 1}) return {0, 0, std::max(width_, 1), std::max(height_, 1)};  // most draws
  float tw = static_cast<float>(width_), th = static_cast<float>(height_);
  int sx0 = static_cast<int>(std::lround(uv.x * tw)),
      sx1 = static_cast<int>(std::lround((uv.x + uv.width) * tw));
  int sy0 = static_cast<int>(std::lround(uv.y * th)),
      sy1 = static_cast<int>(std::lround((uv.y + uv.height) * th));
  // A region narrower than a texel still yields one: at width 100, edges at 50 and 50.1 both round
  // to 50, giving [50, 51).
  if (sx1 <= sx0) sx1 = sx0 + 1;
  if (sy1 <= sy0) sy1 = sy0 + 1;
  return {sx0, sy0, sx1, sy1};
}

// Each renderer gets one upload, owned by this object and reused by later calls. A failed upload
// is not remembered, so the next call tries again.
SDL_Texture* Texture::On(SDL_Renderer* renderer) {
  for (auto& [r, t] : uploads_)
    if (r == renderer) return t;
  if (!surface_ || !renderer) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface_);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  uploads_.emplace_back(renderer, t);
  return t;
}

size_t Texture::liveBytes() {
  size_t bytes = 0;
  // Counts surface pixels at four bytes each, leaving out row padding and renderer uploads.
  for (const Texture* t : live()) bytes += static_cast<size_t>(t->width_) * t->height_ * 4;
  return bytes;
}

// Call this before destroying the renderer: SDL frees a renderer's textures with it, and the
// pointers kept here would dangle. The surfaces stay, so On can upload to another renderer
// afterwards.
void Texture::ReleaseRenderer(SDL_Renderer* renderer) {
  for (Texture* tex : live()) {
    auto& u = tex->uploads_;
    for (auto it = u.begin(); it != u.end();) {
      if (it->first == renderer) {
        SDL_DestroyTexture(it->second);
        it = u.erase(it);
      } else {
        ++it;
      }
    }
  }
}

}  // namespace engine
