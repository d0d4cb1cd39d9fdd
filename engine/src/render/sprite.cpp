#include "engine/render/sprite.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/templates.h"
#include "engine/render/image_library.h"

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

uint32_t BigEndian(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
  return v;
}

// The pixel size a PNG or JPEG header declares, read before anything is decoded; false when the
// header is not one of those.
bool DeclaredRasterSize(const unsigned char* p, size_t size, uint32_t& w, uint32_t& h) {
  static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (size >= 24 && std::equal(kPng, kPng + 8, p)) {
    w = BigEndian(p + 16, 4);
    h = BigEndian(p + 20, 4);
    return true;
  }
  if (size < 4 || p[0] != 0xff || p[1] != 0xd8) return false;
  for (size_t i = 2; i + 9 < size;) {
    if (p[i] != 0xff) return false;
    unsigned char marker = p[i + 1];
    if (marker == 0xff) {
      ++i;
      continue;
    }
    // Start-of-frame markers hold the size (0xC4, 0xC8 and 0xCC are other tables).
    if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) {
      h = BigEndian(p + i + 5, 2);
      w = BigEndian(p + i + 7, 2);
      return true;
    }
    i += 2 + BigEndian(p + i + 2, 2);
  }
  return false;
}

SDL_Surface* DecodeRaster(const std::string& name, const void* data, size_t size) {
  uint32_t w = 0, h = 0;
  if (DeclaredRasterSize(static_cast<const unsigned char*>(data), size, w, h) &&
      (w > kMaxPictureSide || h > kMaxPictureSide)) {
    Log::Error("picture too large:", name + " (" + std::to_string(w) + "x" + std::to_string(h) +
                                         ", at most " + std::to_string(kMaxPictureSide) + " a side)");
    return nullptr;
  }
  const ImageLibrary* library = ImageLibrary::Get();
  SDL_RWops* rw = library ? SDL_RWFromConstMem(data, static_cast<int>(size)) : nullptr;
  return rw ? library->Load_RW(rw, 1) : nullptr;
}

// One length of the root element ("120", "120px", "2in"), in pixels at 96 per inch; 0 when absent
// or relative, negative when negative.
float SvgLength(std::string_view v) {
  std::string text(v);
  char* end = nullptr;
  float n = std::strtof(text.c_str(), &end);
  if (end == text.c_str() || !std::isfinite(n) || n == 0) return 0;
  if (n < 0) return -1;
  std::string_view unit(end);
  while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
  if (unit.empty() || unit == "px") return n;
  if (unit == "pt") return n * 96 / 72;
  if (unit == "pc") return n * 16;
  if (unit == "mm") return n * 96 / 25.4f;
  if (unit == "cm") return n * 96 / 2.54f;
  if (unit == "in") return n * 96;
  return 0;
}

std::string_view SvgAttribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    if (at > 0 && tag[at - 1] != ' ' && tag[at - 1] != '\n' && tag[at - 1] != '\t' && tag[at - 1] != '\r')
      continue;
    size_t eq = at + name.size();
    while (eq < tag.size() && tag[eq] == ' ') ++eq;
    if (eq >= tag.size() || tag[eq] != '=') continue;
    size_t q = eq + 1;
    while (q < tag.size() && tag[q] == ' ') ++q;
    if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) continue;
    size_t close = tag.find(tag[q], q + 1);
    if (close == std::string_view::npos) return {};
    return tag.substr(q + 1, close - q - 1);
  }
  return {};
}

// The root element's tag ("<svg ...", without its ">") found as the image library's parser finds
// it: the first element past the XML declaration, comments and doctype. Empty when that element is
// not an svg element.
std::string_view SvgRootTag(const std::string& svg) {
  for (size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at)) {
    size_t close = svg.find('>', at);
    if (close == std::string::npos) return {};
    std::string_view tag(svg.data() + at, close - at);
    if (tag.size() > 1 && (tag[1] == '?' || tag[1] == '!')) {
      at = close + 1;
      continue;
    }
    bool svgElement = tag.starts_with("<svg") && (tag.size() == 4 || tag[4] == ' ' || tag[4] == '\n' ||
                                                  tag[4] == '\t' || tag[4] == '\r');
    return svgElement ? tag : std::string_view{};
  }
  return {};
}

// The size an SVG declares on its root element (width and height, else its view box), the size
// the image library would rasterise it at; false when it declares none, or a negative one (which
// the library refuses). A picture declaring its size is one the library reads whatever follows.
bool DeclaredSvgSize(const std::string& svg, Vec2& out) {
  std::string_view tag = SvgRootTag(svg);
  if (tag.empty()) return false;
  float w = SvgLength(SvgAttribute(tag, "width")), h = SvgLength(SvgAttribute(tag, "height"));
  if (w < 0 || h < 0) return false;
  float box[4] = {0, 0, 0, 0};
  std::string view(SvgAttribute(tag, "viewBox"));
  for (char& c : view)
    if (c == ',') c = ' ';
  bool hasBox = std::sscanf(view.c_str(), "%f %f %f %f", &box[0], &box[1], &box[2], &box[3]) == 4 &&
                box[2] > 0 && box[3] > 0 && std::isfinite(box[2]) && std::isfinite(box[3]);
  if (w <= 0) w = hasBox ? box[2] : 0;
  if (h <= 0) h = hasBox ? box[3] : 0;
  if (w <= 0 || h <= 0) return false;
  out = {w, h};
  return true;
}

// True when the image library would surely refuse the picture, told without asking it (it reads the
// whole text only to refuse it, and keeps what it read): its only svg element, if any, declares a
// negative size in pixels, or declares none and there is no shape to size the picture by.
bool SvgSurelyRefused(const std::string& svg) {
  // The library reads "< svg" as an svg element too: leave such a text to it.
  for (size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1))
    if (at + 1 < svg.size() && std::isspace(static_cast<unsigned char>(svg[at + 1]))) return false;
  size_t first = svg.find("<svg");
  if (first != std::string::npos && svg.find("<svg", first + 1) != std::string::npos) return false;
  std::string_view root = SvgRootTag(svg);
  if (first != std::string::npos && root.data() != svg.data() + first) return false;
  if (!root.empty()) {
    for (const char* side : {"width", "height"}) {
      std::string value(SvgAttribute(root, side));
      char* end = nullptr;
      float n = std::strtof(value.c_str(), &end);
      std::string_view unit(end);
      if (end != value.c_str() && n < 0 && (unit.empty() || unit == "px")) return true;
    }
    for (const char* size : {"width", "height", "viewBox"})
      if (!SvgAttribute(root, size).empty()) return false;
  }
  for (const char* shape : {"<rect", "<circle", "<ellipse", "<line", "<polyline", "<polygon", "<path"})
    if (svg.find(shape) != std::string::npos) return false;
  return true;
}

SDL_Surface* RasteriseSvg(const std::string& svg, int w, int h) {
  const ImageLibrary* library = ImageLibrary::Get();
  SDL_RWops* rw = library ? SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())) : nullptr;
  if (!rw) return nullptr;
  SDL_Surface* s = library->LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return s;
}

// The picture at exactly `w` x `h` pixels (its proportions, within a pixel): the library rounds
// the scaled size up, so a pixel of overhang is cut off.
SDL_Surface* ExactSvg(const std::string& svg, int w, int h) {
  SDL_Surface* s = RasteriseSvg(svg, w, h);
  if (!s || (s->w == w && s->h == h)) return s;
  SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (cut) {
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_Rect part{0, 0, std::min(w, s->w), std::min(h, s->h)};
    SDL_FillRect(cut, nullptr, 0);
    SDL_BlitSurface(s, &part, cut, nullptr);
  }
  SDL_FreeSurface(s);
  return cut;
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
      s = std::make_shared<Sprite>(path,
                                   std::make_unique<Texture>(DecodeRaster(path, bytes.data(), bytes.size())));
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
  if (natural_) size_ = {static_cast<float>(natural_->width()), static_cast<float>(natural_->height())};
}

Sprite::Sprite(std::string name, std::string svgSource) : name_(std::move(name)), svg_(std::move(svgSource)) {
  // A declared size is all a layout needs: nothing is decoded (nor the image library loaded) before
  // the picture is drawn.
  if (DeclaredSvgSize(svg_, size_)) return;
  // Otherwise a small probe tells whether the picture parses at all.
  SDL_Surface* probe = SvgSurelyRefused(svg_) ? nullptr : RasteriseSvg(svg_, 64, 64);
  if (!probe) {
    svg_.clear();
    return;
  }
  // The library sizes it by its shapes; the probe keeps their proportions.
  SDL_Surface* fit = RasteriseSvg(svg_, 256, 256);
  size_ = fit ? Vec2{static_cast<float>(fit->w), static_cast<float>(fit->h)}
              : Vec2{static_cast<float>(probe->w), static_cast<float>(probe->h)};
  if (fit) SDL_FreeSurface(fit);
  Log::Debug("picture declares no size:", name_);
  SDL_FreeSurface(probe);
}

Sprite::~Sprite() {
  for (auto& [step, scaled] : scaled_) RasterBudget::Remove(scaled.budget);
  for (auto& [size, exact] : exact_) RasterBudget::Remove(exact.budget);
}

Texture* Sprite::texture() { return svg_.empty() ? natural_.get() : TextureFor(size_); }

Sprite::Choice Sprite::Choose(Vec2 pixels) const {
  if (!(pixels == chosenFor_)) {
    chosen_ = ChooseNow(pixels);
    chosenFor_ = pixels;
  }
  return chosen_;
}

Sprite::Choice Sprite::ChooseNow(Vec2 pixels) const {
  Vec2 nat = size_;
  float scale = std::max(pixels.x / std::max(1.f, nat.x), pixels.y / std::max(1.f, nat.y));
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  Choice c;
  // Quarter-octave steps: at most 19% too large, sampled down by the renderer.
  c.step = std::clamp(static_cast<int>(std::ceil(std::log2(scale) * 4 - 0.05f)), -64, 16);
  // Never larger than the side limit, whatever the file declares or the screen asks for.
  int largest = static_cast<int>(std::floor(std::log2(kMaxPictureSide / std::max({1.f, nat.x, nat.y})) * 4));
  if (c.step > largest) {
    c.capped = true;
    c.cappedSize = {nat.x * scale, nat.y * scale};
    c.step = largest;
  }
  float f = std::exp2(c.step / 4.0f);
  c.w = std::clamp(static_cast<int>(std::lround(nat.x * f)), 1, kMaxPictureSide);
  c.h = std::clamp(static_cast<int>(std::lround(nat.y * f)), 1, kMaxPictureSide);
  // A size asked for again is rasterised exactly, when it keeps the picture's proportions.
  int ew = static_cast<int>(std::lround(pixels.x)), eh = static_cast<int>(std::lround(pixels.y));
  c.exact = (ew != c.w || eh != c.h) && ew >= 1 && eh >= 1 && ew <= kMaxPictureSide &&
            eh <= kMaxPictureSide && std::fabs(nat.y * pixels.x / std::max(1.f, nat.x) - pixels.y) <= 0.5f;
  c.ew = ew;
  c.eh = eh;
  return c;
}

Texture* Sprite::Peek(Vec2 pixels, RasterFit fit) const {
  if (svg_.empty()) return natural_.get();
  Choice c = Choose(pixels);
  if (fit != RasterFit::Near && c.exact) {
    int64_t key = static_cast<int64_t>(c.ew) << 32 | c.eh;
    auto it = exact_.find(key);
    if (it != exact_.end()) return it->second.texture.get();
    if (fit == RasterFit::Exact || asked_.count(key) > 0) return nullptr;  // made by the next ask
  }
  auto it = scaled_.find(c.step);
  return it == scaled_.end() ? nullptr : it->second.texture.get();
}

Texture* Sprite::TextureFor(Vec2 pixels, RasterFit fit) {
  if (svg_.empty()) return natural_.get();
  Choice c = Choose(pixels);
  if (c.capped) {
    if (!capLogged_)
      Log::Error("picture drawn too large:", name_ + " (" + std::to_string(std::lround(c.cappedSize.x)) +
                                                 "x" + std::to_string(std::lround(c.cappedSize.y)) +
                                                 ", rasterised within " + std::to_string(kMaxPictureSide) +
                                                 " a side)");
    capLogged_ = true;
  }
  if (fit != RasterFit::Near && c.exact) {
    int64_t key = static_cast<int64_t>(c.ew) << 32 | c.eh;
    if (auto it = exact_.find(key); it != exact_.end()) {
      RasterBudget::Touch(it->second.budget);
      return it->second.texture.get();
    }
    bool make = fit == RasterFit::Exact;
    ++rasterEpoch_;  // the sizes asked for, or the rasters, change below
    if (!make) {
      if (asked_.size() >= 16) asked_.clear();
      make = ++asked_[key] >= 2;
    }
    if (make) {
      asked_.erase(key);
      if (exact_.size() >= 4) {
        RasterBudget::Remove(exact_.begin()->second.budget);
        exact_.erase(exact_.begin());
      }
      RasterBudget::MakeRoom(static_cast<size_t>(c.ew) * c.eh * 4);
      if (Texture* t = Keep(exact_, key, ExactSvg(svg_, c.ew, c.eh))) return t;
    }
  }
  int step = c.step;
  if (auto it = scaled_.find(step); it != scaled_.end()) {
    RasterBudget::Touch(it->second.budget);
    return it->second.texture.get();
  }
  ++rasterEpoch_;
  if (scaled_.size() >= 6) {
    auto far = std::abs(scaled_.begin()->first - step) > std::abs(scaled_.rbegin()->first - step)
                   ? scaled_.begin()
                   : std::prev(scaled_.end());
    RasterBudget::Remove(far->second.budget);
    scaled_.erase(far);
  }
  RasterBudget::MakeRoom(static_cast<size_t>(c.w) * c.h * 4);
  return Keep(scaled_, step, RasteriseSvg(svg_, c.w, c.h));
}

Texture* Sprite::Keep(std::map<int64_t, Scaled>& rasters, int64_t key, SDL_Surface* pixels) {
  if (!pixels) return nullptr;
  auto texture = std::make_unique<Texture>(pixels);
  if (!texture->surface()) return nullptr;
  size_t bytes = static_cast<size_t>(texture->width()) * texture->height() * 4;
  RasterBudget::Id id = RasterBudget::Add(bytes, [this, &rasters, key] {
    rasters.erase(key);
    ++rasterEpoch_;
  });
  ++rasterEpoch_;
  Scaled& slot = rasters[key];
  RasterBudget::Remove(slot.budget);
  slot.texture = std::move(texture);
  slot.budget = id;
  return slot.texture.get();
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
      s = std::make_shared<Sprite>(name, std::make_unique<Texture>(DecodeRaster(name, data, size)));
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
