#include "engine/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/png_file.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen.h"
#include "soft_blit.h"

namespace engine {

struct Renderer::Backend {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // off-screen target
  std::vector<SDL_Vertex> vertices;
  // Off-screen, rectangles are drawn straight into the surface; the renderer's own commands (meshes)
  // are flushed before that, so the order holds.
  SDL_Rect clip{0, 0, 0, 0};
  bool sdlPending = false;
  SDL_Surface* Direct() {
    if (!surface) return nullptr;
    if (sdlPending) SDL_RenderFlush(renderer);
    sdlPending = false;
    return surface;
  }
};

namespace {

constexpr int kWidth = static_cast<int>(kReferenceWidth);
float outputScale = 1;  // device pixels per reference pixel of the frame being drawn
constexpr int kHeight = static_cast<int>(kReferenceHeight);

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

// Cuts a copy that reaches past the reference screen down to the whole texels that cover the
// screen, with the destination moved to match exactly: nothing off-screen is sampled, and a picture
// drawn far larger than the screen stays within what the software renderer can scale. False when
// nothing of it is on screen.
// The texels of `uv` (0..1, y down), at least one.
SDL_Rect SourceRect(const Texture& texture, const Rect& uv) {
  float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
  int sx0 = static_cast<int>(std::lround(uv.x * tw)),
      sx1 = static_cast<int>(std::lround((uv.x + uv.width) * tw));
  int sy0 = static_cast<int>(std::lround(uv.y * th)),
      sy1 = static_cast<int>(std::lround((uv.y + uv.height) * th));
  if (sx1 <= sx0) sx1 = sx0 + 1;
  if (sy1 <= sy0) sy1 = sy0 + 1;
  return {sx0, sy0, sx1 - sx0, sy1 - sy0};
}

// A fill cut to the reference screen; false when nothing of it is on screen.
bool ClipToScreen(SDL_FRect& dst) {
  const float w = kReferenceWidth, h = kReferenceHeight;
  float x0 = std::max(dst.x, 0.f), y0 = std::max(dst.y, 0.f);
  float x1 = std::min(dst.x + dst.w, w), y1 = std::min(dst.y + dst.h, h);
  if (x1 <= x0 || y1 <= y0) return false;
  dst = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

bool ClipToScreen(SDL_FRect& dst, SDL_Rect& src, int flip) {
  const float w = kReferenceWidth, h = kReferenceHeight;
  if (dst.x >= w || dst.y >= h || dst.x + dst.w <= 0 || dst.y + dst.h <= 0) return false;
  if (dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= w && dst.y + dst.h <= h) return true;
  auto axis = [](float& d0, float& dLen, int& s0, int& sLen, float limit, bool flipped) {
    float scale = dLen / sLen;  // destination pixels per texel
    // Texels (counted from the destination's start) that reach the screen.
    int first = std::max(0, static_cast<int>(std::floor(-d0 / scale)));
    int last = std::min(sLen, static_cast<int>(std::ceil((limit - d0) / scale)));
    if (last <= first) return false;
    float newD0 = d0 + first * scale;
    dLen = (last - first) * scale;
    d0 = newD0;
    s0 += flipped ? sLen - last : first;
    sLen = last - first;
    return true;
  };
  return axis(dst.x, dst.w, src.x, src.w, w, flip & SDL_FLIP_HORIZONTAL) &&
         axis(dst.y, dst.h, src.y, src.h, h, flip & SDL_FLIP_VERTICAL);
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
  Destroy(offscreen_);
  Destroy(window_);
}

Renderer& Renderer::Get() { return Engine::Get().Get<Renderer>(); }

bool Renderer::windowed() const { return Engine::Exists() && !Engine::Get().def().headless; }

void Renderer::Destroy(Backend*& b) {
  if (!b) return;
  if (b->renderer) {
    Texture::ReleaseRenderer(b->renderer);
    SDL_DestroyRenderer(b->renderer);
  }
  if (b->surface) SDL_FreeSurface(b->surface);
  if (b->window) {
    SDL_DelEventWatch(&Renderer::WatchWindow, this);
    SDL_DestroyWindow(b->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  delete b;
  b = nullptr;
}

void Renderer::OnShutdown() {
  Destroy(offscreen_);
  Destroy(window_);
  Sprites::ClearCache();  // the next engine may pack other resources
}

Renderer::Backend* Renderer::EnsureOffscreen() {
  if (offscreen_) return offscreen_;
  auto* b = new Backend;
  b->surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (b->surface) b->renderer = SDL_CreateSoftwareRenderer(b->surface);
  if (!b->renderer) {
    Log::Error("off-screen renderer unavailable:", SDL_GetError());
    Destroy(b);
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(b->renderer, SDL_BLENDMODE_BLEND);
  offscreen_ = b;
  return b;
}

Renderer::Backend* Renderer::EnsureWindow() {
  if (window_) return window_;
  if (!windowed()) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error("video unavailable:", SDL_GetError());
    return nullptr;
  }
  // Fit the portrait screen into most of the display's height.
  int h = kHeight;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) h = std::min(h, static_cast<int>(usable.h * 0.9f));
  int w = h * kWidth / kHeight;
  auto* b = new Backend;
  b->window = SDL_CreateWindow(windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!b->window) {
    Log::Error("window unavailable:", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    delete b;
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  b->renderer = SDL_CreateRenderer(b->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!b->renderer) b->renderer = SDL_CreateRenderer(b->window, -1, SDL_RENDERER_SOFTWARE);
  if (!b->renderer) {
    Log::Error("window renderer unavailable:", SDL_GetError());
    Destroy(b);
    return nullptr;
  }
  SDL_RenderSetLogicalSize(b->renderer, kWidth, kHeight);
  SDL_SetRenderDrawBlendMode(b->renderer, SDL_BLENDMODE_BLEND);
  SDL_AddEventWatch(&Renderer::WatchWindow, this);
  window_ = b;
  hasWindowLook_ = false;
  return b;
}

int Renderer::WatchWindow(void* self, SDL_Event* e) {
  if (e->type == SDL_WINDOWEVENT) {
    switch (e->window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        static_cast<Renderer*>(self)->windowExposed_ = true;
        break;
      default:
        break;
    }
  }
  return 1;
}

SDL_Window* Renderer::window() {
  Backend* b = EnsureWindow();
  return b ? b->window : nullptr;
}

SDL_Renderer* Renderer::sdlRenderer() {
  Backend* b = windowed() ? EnsureWindow() : EnsureOffscreen();
  return b ? b->renderer : nullptr;
}

uint64_t Renderer::FrameLook(int outputWidth, int outputHeight, bool& known) {
  LookHash h;
  h.Add(clearColor);
  h.Add(outputWidth);
  h.Add(outputHeight);
  h.Add(items_.size());
  known = true;
  for (const DrawItem& item : items_) {
    h.Add(item.graphic);
    h.Add(item.world);
    h.Add(item.alpha);
    h.Add(item.clipped);
    if (item.clipped) h.Add(item.clip);
    if (!item.graphic->HashLook(h)) known = false;
  }
  return h.value;
}

void Renderer::DrawInto(Backend& b, bool collected) {
  current_ = &b;
  drawCalls_ = 0;
  SDL_Renderer* r = b.renderer;
  outputScale = 1;
  int ow = 0, oh = 0;
  if (b.window && SDL_GetRendererOutputSize(r, &ow, &oh) == 0 && ow > 0 && oh > 0)
    outputScale = std::min(ow / kReferenceWidth, oh / kReferenceHeight);  // vector sprites stay sharp
  SDL_RenderSetClipRect(r, nullptr);
  if (b.window) {
    // Letterbox bars black, the reference screen in the clear colour.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, ToByte(clearColor.r), ToByte(clearColor.g), ToByte(clearColor.b), 255);
    SDL_RenderFillRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  } else {
    SDL_SetRenderDrawColor(r, ToByte(clearColor.r), ToByte(clearColor.g), ToByte(clearColor.b), 255);
    SDL_RenderClear(r);
    b.sdlPending = true;
  }
  b.clip = {0, 0, kWidth, kHeight};
  bool clipping = false;
  if (!collected) CollectDrawOrder(items_);
  for (const DrawItem& item : items_) {
    if (item.clipped) {
      // Screen rectangles are y-up reference pixels; SDL's are y-down.
      int x0 = static_cast<int>(std::floor(item.clip.x));
      int x1 = static_cast<int>(std::ceil(item.clip.x + item.clip.width));
      int y0 = static_cast<int>(std::floor(kReferenceHeight - (item.clip.y + item.clip.height)));
      int y1 = static_cast<int>(std::ceil(kReferenceHeight - item.clip.y));
      if (x1 <= x0 || y1 <= y0) continue;  // clipped away entirely
      SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
      SDL_RenderSetClipRect(r, &rect);
      b.clip = rect;
      clipping = true;
    } else if (clipping) {
      SDL_RenderSetClipRect(r, nullptr);
      b.clip = {0, 0, kWidth, kHeight};
      clipping = false;
    }
    item.graphic->Draw(*this, item.world, item.alpha);
  }
  SDL_RenderSetClipRect(r, nullptr);
  SDL_RenderFlush(r);
  b.sdlPending = false;
  current_ = nullptr;
  outputScale = 1;
}

void Renderer::DrawFrame() {
  if (windowed()) {
    Backend* b = EnsureWindow();
    if (!b) return;
    // A window keeps what it shows: a frame that would look the same is not drawn again, unless
    // the window was uncovered, resized or restored meanwhile.
    CollectDrawOrder(items_);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(b->renderer, &ow, &oh);
    bool known = false;
    uint64_t look = FrameLook(ow, oh, known);
    bool exposed = windowExposed_.exchange(false);
    if (known && hasWindowLook_ && look == windowLook_ && !exposed) {
      ++framesSkipped_;
      return;
    }
    DrawInto(*b, true);
    SDL_RenderPresent(b->renderer);
    windowLook_ = look;
    hasWindowLook_ = known;
    return;
  }
  if (Backend* b = EnsureOffscreen()) DrawInto(*b);
}

SDL_Surface* Renderer::DrawOffscreen() {
  Backend* b = EnsureOffscreen();
  if (!b) return nullptr;
  DrawInto(*b);
  return b->surface;
}

bool Renderer::SaveScreenshot(const std::string& path) {
  SDL_Surface* s = DrawOffscreen();
  if (!s) return false;
  std::string error;
  if (!WritePngFile(s, path, error)) {
    Log::Error("screenshot not written:", path + " (" + error + ")");
    return false;
  }
  Log::Debug("screenshot:", path);
  return true;
}

Color Renderer::ReadPixel(Vec2 screen) const {
  if (!offscreen_ || !offscreen_->surface) return {0, 0, 0, 0};
  int x = static_cast<int>(std::floor(screen.x));
  int y = kHeight - 1 - static_cast<int>(std::floor(screen.y));
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return {0, 0, 0, 0};
  SDL_Surface* s = offscreen_->surface;
  Uint32 px = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
  return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

Vec2 Renderer::PixelScale(const Mat4& world) {
  Vec3 ax = world.TransformVector({1, 0, 0}), ay = world.TransformVector({0, 1, 0});
  float k = kPixelsPerUnit * outputScale;
  return {Vec2{ax.x, ax.y}.Length() * k, Vec2{ay.x, ay.y}.Length() * k};
}

void Renderer::DrawMesh(Texture* texture, const Mat4& world, const MeshVertex* v, int vertexCount,
                        const int* indices, int indexCount, Color color) {
  if (!current_ || vertexCount <= 0 || color.a <= 0) return;
  SDL_Texture* tex = nullptr;
  if (texture) {
    tex = texture->On(current_->renderer);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, 255, 255, 255);  // vertex colours tint meshes
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
  SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  if (c.a == 0) return;
  auto& out = current_->vertices;
  out.resize(static_cast<size_t>(vertexCount));
  for (int i = 0; i < vertexCount; ++i) {
    Vec3 w = world.TransformPoint({v[i].pos.x, v[i].pos.y, 0});
    out[i].position = {w.x * kPixelsPerUnit + kReferenceWidth / 2,
                       kReferenceHeight / 2 - w.y * kPixelsPerUnit};
    out[i].color = c;
    out[i].tex_coord = {v[i].uv.x, v[i].uv.y};
  }
  SDL_RenderGeometry(current_->renderer, tex, out.data(), vertexCount, indices, indexCount);
  current_->sdlPending = true;
  ++drawCalls_;
}

void Renderer::DrawQuad(Texture* texture, const Mat4& world, const Rect& local, const Rect& uv, Color color) {
  if (!current_ || color.a <= 0 || local.width == 0 || local.height == 0) return;
  Vec3 origin = world.TransformPoint({local.x, local.y, 0});
  Vec3 across = world.TransformVector({local.width, 0, 0}) * kPixelsPerUnit;
  Vec3 up = world.TransformVector({0, local.height, 0}) * kPixelsPerUnit;
  if (std::fabs(across.y) < 1e-3f && std::fabs(up.x) < 1e-3f) {
    // Axis-aligned on screen (mirrors included): a rectangle copy, much faster than triangles in
    // the software renderer, and exact for text at its natural size.
    float x0 = origin.x * kPixelsPerUnit + kReferenceWidth / 2,
          y0 = kReferenceHeight / 2 - origin.y * kPixelsPerUnit;
    float dx = across.x, dy = -up.y;
    // Edges rounded to whole pixels (sizes would truncate): neighbouring quads tile without seams.
    float left = std::round(std::min(x0, x0 + dx)), right = std::round(std::max(x0, x0 + dx));
    float top = std::round(std::min(y0, y0 + dy)), bottom = std::round(std::max(y0, y0 + dy));
    SDL_FRect dst{left, top, right - left, bottom - top};
    if (dst.w < 1 || dst.h < 1) return;
    SDL_Renderer* r = current_->renderer;
    SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    if (c.a == 0) return;
    if (SDL_Surface* target = current_->Direct()) {
      SDL_Rect box{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                   static_cast<int>(bottom - top)};
      if (!texture) {
        soft::FillRect(target, current_->clip, box, c);
      } else {
        SDL_Surface* pixels = texture->surface();
        if (!pixels) return;
        soft::CopyRect(target, current_->clip, pixels, SourceRect(*texture, uv), box,
                       (dx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (dy > 0 ? SDL_FLIP_VERTICAL : 0), c,
                       texture->opaque() && c.a == 255);
      }
      ++drawCalls_;
      return;
    }
    if (!texture) {
      if (!ClipToScreen(dst)) return;
      // An opaque fill replaces the pixels: the same result as blending, without the blend loop.
      if (c.a == 255) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(r, &dst);
      if (c.a == 255) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
      ++drawCalls_;
      return;
    }
    SDL_Texture* tex = texture->On(r);
    if (!tex) return;
    SDL_Rect src = SourceRect(*texture, uv);
    int flip = (dx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (dy > 0 ? SDL_FLIP_VERTICAL : 0);
    if (!ClipToScreen(dst, src, flip)) return;
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_SetTextureBlendMode(tex, texture->opaque() && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The plain copy when nothing is mirrored: the software renderer's flipping path copies through
    // a scratch picture first.
    if (flip == 0)
      SDL_RenderCopyF(r, tex, &src, &dst);
    else
      SDL_RenderCopyExF(r, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    ++drawCalls_;
    return;
  }
  const MeshVertex v[4] = {
      {{local.x, local.y}, {uv.x, uv.y + uv.height}},
      {{local.x, local.y + local.height}, {uv.x, uv.y}},
      {{local.x + local.width, local.y + local.height}, {uv.x + uv.width, uv.y}},
      {{local.x + local.width, local.y}, {uv.x + uv.width, uv.y + uv.height}},
  };
  // SDL's software renderer draws a two-triangle quad that lands axis-aligned as a plain copy and
  // loses a quarter turn; a fan around the centre takes the triangle path instead.
  const MeshVertex fan[5] = {
      v[0], v[1], v[2], v[3], {local.Center(), {uv.x + uv.width / 2, uv.y + uv.height / 2}}};
  static const int kFan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
  DrawMesh(texture, world, fan, 5, kFan, 12, color);
}

REGISTER_SUBSYSTEM(Renderer, 50);

}  // namespace engine
