#include "engine/render/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/templates.h"

namespace engine {
namespace {

struct Cache {
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;  // null = known missing
  uint64_t generation = 1;
};

Cache& cache() {
  static auto* c = new Cache;
  return *c;
}

bool SafePath(std::string_view p) {
  return !p.empty() && p.front() != '/' && p.find("..") == std::string_view::npos &&
         p.find('\\') == std::string_view::npos;
}

bool ReadFile(const std::string& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

bool LooksLikeSvg(const std::string& bytes) {
  size_t n = std::min<size_t>(bytes.size(), 512);
  std::string_view head(bytes.data(), n);
  return head.find("<svg") != std::string_view::npos || head.find("<?xml") != std::string_view::npos;
}

SDL_Surface* DecodeRaster(const void* data, size_t size) {
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  return rw ? IMG_Load_RW(rw, 1) : nullptr;
}

SDL_Surface* RasteriseSvg(const std::string& svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = w > 0 ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);
  return s;
}

void ReadSidecar(const std::string& file, Sprite& s) {
  std::string text;
  if (!ReadFile(file, text)) return;
  auto j = nlohmann::json::parse(text, nullptr, false);
  auto b = j.is_object() ? j.find("border") : j.end();
  if (j.is_discarded() || !j.is_object() || b == j.end()) {
    Log::Error("sprite sidecar unreadable:", file);
    return;
  }
  float v[4] = {0, 0, 0, 0};
  if (!b->is_array() || b->size() != 4 || !JsonToFloat((*b)[0], v[0]) || !JsonToFloat((*b)[1], v[1]) ||
      !JsonToFloat((*b)[2], v[2]) || !JsonToFloat((*b)[3], v[3])) {
    Log::Error("sprite sidecar border must be [l, b, r, t]:", file);
    return;
  }
  s.border = {v[0], v[1], v[2], v[3]};
}

std::shared_ptr<Sprite> LoadFromAssets(const std::string& path) {
  if (!SafePath(path)) return nullptr;
  std::string bytes;
  std::shared_ptr<Sprite> s;
  bool hasExt = path.ends_with(".svg") || path.ends_with(".png") || path.ends_with(".jpg");
  std::string base = hasExt ? path.substr(0, path.size() - 4) : path;
  for (const char* ext : {".svg", ".png", ".jpg"}) {
    if (hasExt && !path.ends_with(ext)) continue;
    std::string file = Templates::ResourcePath(base, ext);
    if (!ReadFile(file, bytes)) continue;
    if (std::string_view(ext) == ".svg") {
      s = std::make_shared<Sprite>(path, bytes);
    } else {
      s = std::make_shared<Sprite>(path, std::make_unique<Texture>(DecodeRaster(bytes.data(), bytes.size())));
    }
    if (!s->ok()) {
      Log::Error("sprite unreadable:", file);
      return nullptr;
    }
    ReadSidecar(Templates::ResourcePath(base, ".sprite.json"), *s);
    return s;
  }
  return nullptr;
}

}  // namespace

Sprite::Sprite(std::string name, std::unique_ptr<Texture> pixels) : name_(std::move(name)) {
  if (pixels && pixels->surface()) natural_ = std::move(pixels);
}

Sprite::Sprite(std::string name, std::string svgSource) : name_(std::move(name)), svg_(std::move(svgSource)) {
  SDL_Surface* s = RasteriseSvg(svg_, 0, 0);
  if (s) natural_ = std::make_unique<Texture>(s);
  if (!natural_ || !natural_->surface()) {
    natural_.reset();
    svg_.clear();
  }
}

Vec2 Sprite::size() const {
  return natural_ ? Vec2{static_cast<float>(natural_->width()), static_cast<float>(natural_->height())}
                  : Vec2{};
}

Texture* Sprite::TextureFor(Vec2 pixels) {
  if (!natural_ || svg_.empty()) return natural_.get();
  Vec2 nat = size();
  float scale = std::max(pixels.x / std::max(1.f, nat.x), pixels.y / std::max(1.f, nat.y));
  if (!(scale > 0)) return natural_.get();
  // Quarter-octave steps: at most 19% too large, sampled down by the renderer.
  int step = std::clamp(static_cast<int>(std::ceil(std::log2(scale) * 4 - 0.05f)), -8, 16);
  if (step == 0) return natural_.get();
  if (auto it = scaled_.find(step); it != scaled_.end()) return it->second.get();
  float f = std::exp2(step / 4.0f);
  int w = std::max(1, static_cast<int>(std::lround(nat.x * f)));
  int h = std::max(1, static_cast<int>(std::lround(nat.y * f)));
  SDL_Surface* s = RasteriseSvg(svg_, w, h);
  if (!s) return natural_.get();
  if (scaled_.size() >= 6)
    scaled_.erase(std::abs(scaled_.begin()->first - step) > std::abs(scaled_.rbegin()->first - step)
                      ? scaled_.begin()
                      : std::prev(scaled_.end()));
  auto& slot = scaled_[step];
  slot = std::make_unique<Texture>(s);
  return slot->surface() ? slot.get() : natural_.get();
}

std::shared_ptr<Sprite> Sprites::Load(std::string_view path) {
  if (path.empty()) return nullptr;
  Cache& c = cache();
  std::string key(path);
  if (auto it = c.sprites.find(key); it != c.sprites.end()) return it->second;
  auto s = LoadFromAssets(key);
  if (!s) Log::Error("sprite not found:", key);
  c.sprites[key] = s;
  return s;
}

std::shared_ptr<Sprite> Sprites::FromBytes(const std::string& name, const void* data, size_t size) {
  std::shared_ptr<Sprite> s;
  if (data && size > 0) {
    std::string bytes(static_cast<const char*>(data), size);
    if (LooksLikeSvg(bytes))
      s = std::make_shared<Sprite>(name, bytes);
    else
      s = std::make_shared<Sprite>(name, std::make_unique<Texture>(DecodeRaster(data, size)));
  }
  if (!s || !s->ok()) {
    Log::Error("picture undecodable:", name + " (" + std::to_string(size) + " bytes)");
    return nullptr;
  }
  Cache& c = cache();
  c.sprites[name] = s;
  ++c.generation;
  return s;
}

void Sprites::Unload(const std::string& name) {
  Cache& c = cache();
  c.sprites.erase(name);
  ++c.generation;
}

uint64_t Sprites::generation() { return cache().generation; }

void Sprites::ClearCache() {
  Cache& c = cache();
  c.sprites.clear();
  ++c.generation;
}

}  // namespace engine
