#include "engine/render/texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/soft_blit.h"

namespace engine {
namespace {

std::vector<Texture*>& live() {
  static auto* v = new std::vector<Texture*>;
  return *v;
}

}  // namespace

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
  v.erase(std::find(v.begin(), v.end(), this));
}

const soft::PixelRuns* Texture::runs(uint64_t frame) const {
  // Worked out when the picture is drawn in a second frame: one drawn in a single frame (a size
  // passing by in an animation) would not repay the scan.
  if (runs_ || !surface_ || opaque_ || !soft::PixelRuns::Pay(width_, height_)) return runs_.get();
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
  if (sx1 <= sx0) sx1 = sx0 + 1;
  if (sy1 <= sy0) sy1 = sy0 + 1;
  return {sx0, sy0, sx1, sy1};
}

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
  for (const Texture* t : live()) bytes += static_cast<size_t>(t->width_) * t->height_ * 4;
  return bytes;
}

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
