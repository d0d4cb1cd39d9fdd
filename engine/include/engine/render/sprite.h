// Sprites: pictures loaded from the packed resources by path without extension (.svg first, then
// .png), cached, and pictures decoded from bytes at run time (PNG, JPEG) registered under a name of
// their own. An SVG is rasterised again at the size it is shown, so it stays sharp.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

/// 9-slice insets in sprite pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool IsZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

class Sprite {
 public:
  /// A raster sprite over decoded pixels.
  Sprite(std::string name, std::unique_ptr<Texture> pixels);
  /// A vector sprite from SVG source; false from `ok()` when it does not parse.
  Sprite(std::string name, std::string svgSource);

  /// Resource path or registered name.
  const std::string& name() const { return name_; }
  /// False when the picture could not be decoded.
  bool ok() const { return natural_ != nullptr; }
  /// Natural size in pixels (1 sprite pixel = 1 reference pixel).
  Vec2 size() const;
  /// True for SVG sprites.
  bool isVector() const { return !svg_.empty(); }
  /// 9-slice insets (from the sidecar "<path>.sprite.json" {"border": [l, b, r, t]}).
  SpriteBorder border;
  /// The picture at its natural size.
  Texture* texture() const { return natural_.get(); }
  /// The best picture to show at `pixels` target pixels: vector sprites are rasterised near that size
  /// (in steps, so an animated scale does not rasterise every frame); raster sprites give `texture()`.
  Texture* TextureFor(Vec2 pixels);

 private:
  std::string name_;
  std::string svg_;
  std::unique_ptr<Texture> natural_;
  std::map<int, std::unique_ptr<Texture>> scaled_;  // vector rasters by scale step
};

class Sprites {
 public:
  /// The sprite for a resource path or a registered name; null (logged once) when missing or broken.
  static std::shared_ptr<Sprite> Load(std::string_view path);
  /// Decodes a PNG, JPEG or SVG picture from bytes and registers it as `name` (replacing an older one),
  /// so a SpriteRef{name} shows it; null (and a log line) when the bytes are not a picture.
  static std::shared_ptr<Sprite> FromBytes(const std::string& name, const void* data, size_t size);
  /// Forgets a registered or loaded sprite (images showing it keep their copy until they change).
  static void Unload(const std::string& name);
  /// True when the sprite resolves (loading it if needed).
  static bool Exists(std::string_view path) { return Load(path) != nullptr; }
  /// Bumped whenever a name may resolve differently (FromBytes, Unload, ClearCache).
  static uint64_t generation();
  /// Drops every cached sprite and the memory of missing ones.
  static void ClearCache();
};

}  // namespace engine
