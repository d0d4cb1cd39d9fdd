// An image: a sprite (or a plain rectangle of its colour when it has none) drawn over the node's
// rectangle, simple, 9-sliced or filled (horizontal, vertical, radial 360) for progress bars and timers.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/render/composed_picture.h"
#include "engine/render/sprite.h"
#include "engine/ui/enum_field.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Where a fill starts: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1; Radial360 Bottom 0,
/// Right 1, Top 2, Left 3.
namespace fill_origin {
constexpr int kLeft = 0, kRight = 1;
constexpr int kBottom = 0, kTop = 1;
constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;
}  // namespace fill_origin

class Image : public Graphic {
 public:
  SpriteRef sprite;                    ///< the picture; empty = a plain rectangle of `color`
  SpriteRef overrideSprite;            ///< shown instead of `sprite` when set
  ImageType type = ImageType::Simple;  ///< how the sprite covers the rectangle ("imageType" in templates)
  bool preserveAspect = false;         ///< Simple/Filled: fit the sprite's aspect inside the rectangle
  bool fillCenter = true;              ///< Sliced: draw the middle part
  FillMethod fillMethod = FillMethod::Radial360;  ///< Filled: direction of the fill
  float fillAmount = 1;                           ///< Filled: 0..1 of the picture shown
  int fillOrigin = 0;                             ///< Filled: start edge, see fill_origin
  bool fillClockwise = true;                      ///< Filled radial: direction of growth
  std::vector<float> border;  ///< Sliced: [l, b, r, t] in sprite pixels; empty = the sprite's own

  /// Sets the sprite (the override is left alone).
  void SetSprite(const SpriteRef& s) { sprite = s; }
  /// The sprite being shown: the override if set, else `sprite`.
  const SpriteRef& activeSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }
  /// The loaded picture of `activeSprite()`, or null.
  Sprite* LoadedSprite();
  /// Sizes the node to the sprite's natural size (nothing without a sprite).
  void SetNativeSize();
  /// Sets the fill amount, clamped to 0..1.
  void SetFillAmount(float amount);
  /// The 9-slice insets in use (the `border` field, else the sprite's).
  SpriteBorder SliceBorder();

  void Draw(Renderer& renderer, const Mat4& world, float alpha) override;
  bool HashLook(LookHash& hash) override;
  bool DrawnBox(const Mat4& world, PixelBox& box) override;
  bool HashPose(const Mat4& world, LookHash& hash) override;
  bool OpaqueBox(const Mat4& world, float alpha, PixelBox& box) override;

 private:
  void DrawSimple(Renderer& r, Sprite* s, const Mat4& world, Rect rect, Color c);
  void DrawSliced(Renderer& r, Sprite* s, const Mat4& world, Rect rect, Color c);
  // The nine parts (fewer without the middle or with empty ones) of `t` that tile `rect`; the count.
  int SliceParts(Sprite* s, Texture* t, Rect rect, Rect* parts, Rect* uvs);
  void DrawFilled(Renderer& r, Sprite* s, const Mat4& world, Rect rect, Color c);
  Rect AspectRect(Sprite* s, Rect rect) const;
  SpriteBorder SliceBorderOf(const Sprite* s) const;
  bool HashPoseNow(const Mat4& world, Rect rect, Sprite* s, LookHash& hash);

  // Everything HashPose reads, as it was the last time: while none of it changes, its answer stands.
  // Plain bytes without padding, compared as such.
  struct PoseInputs {
    Mat4 world;
    Rect rect;
    Vec2 pivot;
    SpriteBorder border;
    Vec2 steadySize;
    const Sprite* sprite;
    uint64_t rasterEpoch;
    uint8_t type, preserveAspect, fillCenter, missing, steady, unused[3];
  };
  PoseInputs poseInputs_{};
  KeptPoseHash pose_;
  // The renderer hashes a graphic's look right after its pose: the sprite and rectangle in
  // `poseInputs_` are current until then.
  bool poseFresh_ = false;

  // The path `loaded_` was resolved for, held in the image itself when short (most are): checking it
  // every frame then reads no second block of memory.
  class ResolvedPath {
   public:
    bool Is(const std::string& path) const;
    void Set(const std::string& path);

   private:
    static constexpr size_t kInPlace = 48;
    size_t size_ = 0;
    char inPlace_[kInPlace] = {};
    std::string longer_;
  };
  ResolvedPath resolvedPath_;
  uint64_t resolvedGeneration_ = 0;
  std::shared_ptr<Sprite> loaded_;
  uint64_t drawnSerial_ = 0;  // the raster last drawn
  // A size in pixels drawn for a few frames in a row.
  struct SteadySize {
    Vec2 size;
    uint64_t since = 0;
    void Note(Vec2 pixels);  // the size drawn this frame
    bool Held() const;
    bool HeldAt(Vec2 pixels) const { return pixels == size && Held(); }
  };
  // A size drawn for a few frames in a row gets its exact raster; until then a nearby one serves.
  Texture* Raster(Sprite* s, Vec2 pixels);
  Texture* PeekRaster(Sprite* s, Vec2 pixels) const;
  SteadySize rasterSize_;
  // In a window a sliced panel is composed once its size has held: while it changes (a scale tween),
  // composing every frame costs more than drawing the parts.
  SteadySize slicedSize_;
  ComposedPicture sliced_;  // the sliced picture at the size it was last drawn
};

}  // namespace engine

BT_ENUM_FIELD(engine::ImageType, "Simple", "Sliced", "Filled");
BT_ENUM_FIELD(engine::FillMethod, "Horizontal", "Vertical", "Radial360");
