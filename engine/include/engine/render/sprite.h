// Sprites: pictures loaded from the packed resources by path without extension (.svg first, then
// .png), cached, and pictures decoded from bytes at run time (PNG, JPEG) registered under a name of
// their own. An SVG is rasterised at the size it is shown (never at a size the file asks for), so it
// stays sharp and a huge declared size costs nothing; those rasters live in the raster budget.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/raster_budget.h"
#include "engine/render/texture.h"

struct SDL_Surface;

namespace engine {

/// 9-slice insets in sprite pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool IsZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

/// The largest side in pixels of any picture made in memory: a raster picture over it is refused,
/// a vector picture drawn larger is rasterised at this size (both logged).
constexpr int kMaxPictureSide = 4096;

/// Which raster of a vector sprite serves a size.
enum class RasterFit {
  Near,                 ///< a raster in quarter-octave steps at or above the size
  Exact,                ///< a raster at exactly the size
  ExactOnceAskedAgain,  ///< exact from the second time the size is asked for, near before
};

class Sprite {
 public:
  /// A raster sprite over decoded pixels.
  Sprite(std::string name, std::unique_ptr<Texture> pixels);
  /// A vector sprite from SVG source; false from `ok()` when it does not parse.
  Sprite(std::string name, std::string svgSource);
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  /// Resource path or registered name.
  const std::string& name() const { return name_; }
  /// False when the picture could not be decoded.
  bool ok() const { return natural_ != nullptr || !svg_.empty(); }
  /// Natural size in pixels (1 sprite pixel = 1 reference pixel): a vector sprite's declared size.
  Vec2 size() const { return size_; }
  /// True for SVG sprites.
  bool isVector() const { return !svg_.empty(); }
  /// 9-slice insets (from the sidecar "<path>.sprite.json" {"border": [l, b, r, t]}).
  SpriteBorder border;
  /// The picture at its natural size (a vector sprite's within `kMaxPictureSide`).
  Texture* texture();
  /// The best picture to show at `pixels` target pixels: vector sprites are rasterised near that
  /// size in steps (so an animated scale does not rasterise every frame), or at exactly that size
  /// (copied without scaling) as `fit` says; raster sprites give `texture()`.
  Texture* TextureFor(Vec2 pixels, RasterFit fit = RasterFit::ExactOnceAskedAgain);
  /// The picture `TextureFor(pixels, fit)` would give if it needs nothing new made; null otherwise.
  /// Changes nothing.
  Texture* Peek(Vec2 pixels, RasterFit fit = RasterFit::ExactOnceAskedAgain) const;
  /// Changes whenever what `Peek` gives may change (a raster made or dropped, a size asked for), so a
  /// caller can keep an answer until then.
  uint64_t rasterEpoch() const { return rasterEpoch_; }

 private:
  // Which raster a size asks for.
  struct Choice {
    int step = 0, w = 1, h = 1;  // the scale step and its raster's size
    bool exact = false;          // a raster at exactly ew x eh keeps the proportions
    int ew = 0, eh = 0;
    bool capped = false;  // the step was held within the side limit
    Vec2 cappedSize;      // the size asked for then
  };
  Choice Choose(Vec2 pixels) const;
  Choice ChooseNow(Vec2 pixels) const;
  // The last size chosen for: a frame asks for one size several times (its pose, its cover, its draw).
  mutable Vec2 chosenFor_{-1, -1};
  mutable Choice chosen_;
  std::string name_;
  std::string svg_;
  Vec2 size_;
  std::unique_ptr<Texture> natural_;  // raster sprites only
  struct Scaled {
    std::unique_ptr<Texture> texture;
    RasterBudget::Id budget = 0;
  };
  Texture* Keep(std::map<int64_t, Scaled>& rasters, int64_t key, SDL_Surface* pixels);

  std::map<int64_t, Scaled> scaled_;  // vector rasters by scale step
  std::map<int64_t, Scaled> exact_;   // vector rasters at exact sizes, by width << 32 | height
  std::map<int64_t, int> asked_;      // sizes asked for once so far
  uint64_t rasterEpoch_ = 0;
  bool capLogged_ = false;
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
