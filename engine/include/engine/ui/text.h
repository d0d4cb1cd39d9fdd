// A text label: UTF-8 text in the WenQuanYi face with rich-text tags, nine alignments, wrapping to
// the rectangle's width, and its laid-out size available at once after SetText. The rendered lines
// are cached by content, so a label that does not change is rasterised once. Bounded whatever the
// text: at most `kMaxLabelChars` characters are laid out, and only the lines the rectangle (and the
// screen) shows are rasterised, within `kMaxPictureSide` a side, in the raster budget.
#pragma once

#include <memory>
#include <string>

#include "engine/render/raster_budget.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture.h"
#include "engine/ui/enum_field.h"
#include "engine/ui/graphic.h"

namespace engine {

/// Where the text block sits in the rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
/// Wrap: lines break at the rectangle's width; Overflow: lines only break at line feeds.
enum class HorizontalWrapMode { Wrap, Overflow };
/// Truncate: lines below the rectangle are not drawn; Overflow: they are.
enum class VerticalWrapMode { Truncate, Overflow };

/// Characters a label lays out; the rest of a longer text is cut (logged once per label).
constexpr int kMaxLabelChars = 10000;

class Text : public Graphic {
 public:
  Text() = default;
  ~Text() override;
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;

  std::string text;                              ///< UTF-8, may hold rich-text tags and '\n'
  int fontSize = 28;                             ///< pixels
  TextAnchor alignment = TextAnchor::UpperLeft;  ///< placement in the rectangle
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;  ///< wrapping
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;    ///< clipping of extra lines
  float lineSpacing = 1;                                             ///< multiplies the line height
  bool bold = false;                                                 ///< the whole text bold
  bool richText = true;                                              ///< interpret <b>, <color>, <size> tags

  /// Sets the text.
  void SetText(std::string value) { text = std::move(value); }
  /// The text.
  const std::string& GetText() const { return text; }
  /// Height of the text laid out at the rectangle's width (with wrapping), in pixels.
  float preferredHeight();
  /// Width of the widest line without wrapping, in pixels.
  float preferredWidth();
  /// Number of lines at the rectangle's width.
  int lineCount();
  /// The layout at the rectangle's width (refreshed when the text or its settings changed).
  const TextLayout& layout();

  /// Times any text was rasterised so far (a label that does not change is rasterised once).
  static uint64_t rasterisations();

  void Draw(Renderer& renderer, const Mat4& world, float alpha) override;
  bool HashLook(LookHash& hash) override;
  bool DrawnBox(const Mat4& world, PixelBox& box) override;
  bool HashPose(const Mat4& world, LookHash& hash) override;

 private:
  // Where the rasterised lines go: the lines first..last, a texW x texH raster on `quad` (local).
  struct Placement {
    int align = 0;
    size_t first = 0, last = 0, cut = 0;  // `cut`: lines past what a raster holds
    int texW = 0, texH = 0;
    Rect quad;
  };
  // False when nothing of it shows.
  bool Place(const Mat4& world, Placement& p);
  bool PlaceNow(const Mat4& world, const Rect& rect, const TextLayout& lay, Placement& p);
  // The last placement, kept while its world, rectangle, layout and settings stay.
  Placement placed_;
  Mat4 placedWorld_;
  Rect placedRect_;
  uint64_t placedLayout_ = 0;
  TextAnchor placedAlignment_ = TextAnchor::UpperLeft;
  VerticalWrapMode placedVertical_ = VerticalWrapMode::Overflow;
  bool placedOk_ = false;
  uint64_t placedSerial_ = 0;  // bumped each time the placement is worked out
  // The pose hash of the placement `posePlacement_` at the drawing scale `poseScale_`.
  bool HashPoseNow(const Mat4& world, bool shows, const Placement& p, LookHash& hash);
  KeptPoseHash pose_;
  uint64_t posePlacement_ = 0;
  Vec2 poseScale_;
  // The renderer hashes a graphic's look right after its pose: the placed rectangle and the layout
  // are current until then.
  bool poseFresh_ = false;
  struct LayoutKey {
    std::string text;
    int fontSize = 0;
    bool bold = false, richText = true, wrap = true;
    float width = 0, lineSpacing = 1;
    Color color;
    bool operator==(const LayoutKey&) const = default;
  };
  LayoutKey CurrentKey(float width) const;
  // True when CurrentKey(width) would equal `key_` (compared in place: no copy of the text).
  bool KeyIsCurrent(float width) const;
  // The layout at `width` (the rectangle's), laid out again only when something it depends on changed.
  const TextLayout& LayoutAt(float width);

  LayoutKey key_;
  bool hasLayout_ = false;
  TextLayout layout_;
  uint64_t layoutSerial_ = 0;  // unique to each layout made (of any label), 0 before the first
  LayoutKey unwrappedKey_;
  bool hasUnwrapped_ = false;
  float unwrappedWidth_ = 0;
  void DropRaster();

  // Rasterised lines: valid for `key_`, `rasterAlign_`, the lines `rasterFirst_`..`rasterLast_` and
  // the drawing scale.
  std::unique_ptr<Texture> raster_;
  bool rasterValid_ = false;
  int rasterAlign_ = -1;
  size_t rasterFirst_ = 0, rasterLast_ = 0;
  Vec2 rasterScale_;  // the drawing scale it was rasterised at
  RasterBudget::Id budget_ = 0;
  mutable bool cutLogged_ = false;  // the text was longer than a label lays out
  bool clippedLogged_ = false;      // the shown lines were more than a raster holds
};

}  // namespace engine

BT_ENUM_FIELD(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
              "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
BT_ENUM_FIELD(engine::HorizontalWrapMode, "Wrap", "Overflow");
BT_ENUM_FIELD(engine::VerticalWrapMode, "Truncate", "Overflow");
