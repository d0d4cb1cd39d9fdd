/*
 * Lays out rich text, places it in the node's rectangle, rasterises the lines that reach the
 * screen into one texture and draws that as a single quad. The stages are cached separately: the
 * layout by text and style, the placement by layout serial, alignment, overflow, rectangle and
 * world matrix, and the raster by line range, alignment and drawing scale. A new layout takes a
 * new serial, which makes the later stages stale. Drawing, pose hashing and the drawn box share
 * Place and so agree on the geometry. Textures are entered in a shared budget that can take them
 * back.
 */
#include "engine/ui/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/services/utf8.h"
#include "engine/ui/screen.h"

namespace engine {
namespace {

uint64_t rasterCount = 0;
// Source of the layout serials. It is shared by the texts and raised before use, so the first
// serial is 1 and two layouts do not share one.
uint64_t layoutCount = 0;

// Straight-alpha "over" of a rendered run onto the text's picture.
void Composite(SDL_Surface* dst, SDL_Surface* src, int dx, int dy, float alpha) {
  // Both surfaces are read as 32-bit ARGB. Rows are reached through the pitch, which may exceed
  // the width in bytes, and pixels that fall outside dst are skipped.
  for (int y = 0; y < src->h; ++y) {
    int ty = dy + y;
    if (ty < 0 || ty >= dst->h) continue;
    const Uint32* s =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
    Uint32* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + ty * dst->pitch);
    for (int x = 0; x < src->w; ++x) {
      int tx = dx + x;
      if (tx < 0 || tx >= dst->w) continue;
      Uint32 sp = s[x];
      float sa = ((sp >> 24) & 0xff) / 255.f * alpha;
      if (sa <= 0) continue;
      Uint32 dp = d[tx];
      float da = ((dp >> 24) & 0xff) / 255.f;
      // The sum is divided by the resulting alpha because colours are stored unmultiplied. White
      // at 0.5 over black at 0.5 gives alpha 0.75 and channel 255 * 0.5 / 0.75 = 170. The check on
      // sa above keeps oa from being zero.
      float oa = sa + da * (1 - sa);
      auto ch = [&](int shift) {
        float sc = ((sp >> shift) & 0xff), dc = ((dp >> shift) & 0xff);
        return static_cast<Uint32>(std::lround((sc * sa + dc * da * (1 - sa)) / oa)) & 0xff;
      };
      d[tx] = (static_cast<Uint32>(std::lround(oa * 255)) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
    }
  }
}

// Bytes of the first `maxChars` code points of UTF-8 `s` (all of it when shorter).
size_t PrefixOfChars(const std::string& s, int maxChars) {
  int chars = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xc0) == 0x80) continue;  // continuation byte
    // Returns where the first surplus character starts, so a character is not split. For a
    // two-byte letter followed by "a" and maxChars 1, that is byte 2.
    if (chars++ == maxChars) return i;
  }
  return s.size();
}

// The characters of `run` that start before `maxX` pixels from the line's start.
std::string RunWithin(const PlacedRun& run, Font* f, float maxX) {
  if (run.x + run.width <= maxX) return run.utf8;
  std::u32string chars = utf8::Decode(run.utf8);
  float x = run.x;
  size_t n = 0;
  while (n < chars.size() && x < maxX) x += f->Advance(chars[n++]);
  return utf8::Encode(std::u32string_view(chars.data(), n));
}

// The face a run is rasterised with at `scale`: its size scaled, a size smaller while the run would
// come out wider than its laid-out width scaled (advances are whole pixels at every size).
Font* ScaledFont(const PlacedRun& run, const std::string& shown, Font* laidOut, float scale) {
  if (scale == 1) return laidOut;
  const std::u32string chars = utf8::Decode(shown);
  auto width = [&](Font* f) {
    int w = 0;
    for (char32_t c : chars) w += f->Advance(c);
    return w;
  };
  // The extra pixel allows for rounding: a laid-out width of 101 at scale 0.5 leaves room for
  // 51.5.
  const float room = width(laidOut) * scale + 1;
  int size = std::max(1, static_cast<int>(std::lround(run.style.size * scale)));
  Font* f = Fonts::Get(size, run.style.bold);
  // Gives up after three smaller sizes and takes the last one, even if the run is still a little
  // wide. A missing font comes back as null, which the caller skips.
  for (int tries = 0; f && size > 1 && width(f) > room && tries < 3; ++tries)
    f = Fonts::Get(--size, run.style.bold);
  return f;
}

}  // namespace

// The budget's callback captures this object, so its entry must not outlive it.
Text::~Text() { RasterBudget::Remove(budget_); }

// The texture and its budget entry go together; a budget id of 0 stands for no entry.
void Text::DropRaster() {
  RasterBudget::Remove(budget_);
  budget_ = 0;
  raster_.reset();
}

Text::LayoutKey Text::CurrentKey(float width) const {
  LayoutKey k;
  size_t cut = PrefixOfChars(text, kMaxLabelChars);
  if (cut < text.size() && !cutLogged_) {
    Log::Error("text cut:", (node() ? node()->Path() : std::string("label")) + " (" +
                                std::to_string(text.size()) + " bytes, the first " +
                                std::to_string(kMaxLabelChars) + " characters shown)");
  }
  // Cleared once the text fits again, so a later overlong text is logged anew while an unchanged
  // one is logged once.
  cutLogged_ = cut < text.size();
  k.text.assign(text, 0, cut);
  k.fontSize = fontSize;
  k.bold = bold;
  k.richText = richText;
  k.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  // Unwrapped text does not depend on the width, so resizing its box keeps the layout.
  k.width = k.wrap ? width : 0;
  k.lineSpacing = lineSpacing;
  k.color = {color.r, color.g, color.b, 1};  // alpha is applied when drawing, so fades do not re-render
  return k;
}

// Compares the live settings with the stored key without copying the text. It must cover the same
// fields as CurrentKey, or a change to a field left out would keep an old layout in use.
bool Text::KeyIsCurrent(float width) const {
  const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  if (!(key_.fontSize == fontSize && key_.bold == bold && key_.richText == richText && key_.wrap == wrap &&
        key_.width == (wrap ? width : 0) && key_.lineSpacing == lineSpacing &&
        key_.color == Color{color.r, color.g, color.b, 1}))
    return false;
  // A text within the character limit in bytes is within it in characters: nothing is cut.
  size_t shown =
      text.size() <= static_cast<size_t>(kMaxLabelChars) ? text.size() : PrefixOfChars(text, kMaxLabelChars);
  return key_.text.size() == shown && std::memcmp(key_.text.data(), text.data(), shown) == 0;
}

const TextLayout& Text::LayoutAt(float width) {
  if (hasLayout_ && KeyIsCurrent(width)) return layout_;
  LayoutKey k = CurrentKey(width);
  TextStyle base{k.color, k.bold, k.fontSize};
  // A width of 0 asks for no wrapping, so wrapped text in a box without width is given at least 1.
  layout_ =
      LayoutText(ParseRichText(k.text, base, k.richText), k.wrap ? std::max(k.width, 1.f) : 0, k.lineSpacing);
  key_ = std::move(k);
  hasLayout_ = true;
  layoutSerial_ = ++layoutCount;
  // The raster's other conditions could still match after a text change, for example the same line
  // range at the same scale, so it is invalidated explicitly.
  rasterValid_ = false;
  return layout_;
}

// A text without a node is laid out with width 0.
const TextLayout& Text::layout() { return LayoutAt(node() ? node()->Size().x : 0); }

float Text::preferredHeight() { return layout().height; }

// Has its own cache, so asking for the unwrapped width does not replace the layout used for
// drawing.
float Text::preferredWidth() {
  LayoutKey k = CurrentKey(0);
  k.wrap = false;
  k.width = 0;
  if (!hasUnwrapped_ || !(k == unwrappedKey_)) {
    TextStyle base{k.color, k.bold, k.fontSize};
    unwrappedWidth_ = LayoutText(ParseRichText(k.text, base, k.richText), 0, k.lineSpacing).width;
    unwrappedKey_ = std::move(k);
    hasUnwrapped_ = true;
  }
  return unwrappedWidth_;
}

uint64_t Text::rasterisations() { return rasterCount; }

int Text::lineCount() { return static_cast<int>(layout().lines.size()); }

bool Text::Place(const Mat4& world, Placement& p) {
  // Worked out again only when something it depends on changed: its box, its pose and its drawing
  // ask for it every frame.
  Rect rect = node()->LocalRect();
  const TextLayout& lay = LayoutAt(rect.width);
  // Rectangle and matrix are compared byte for byte, so a tiny move already counts as a change. A
  // failed placement is cached too, through placedOk_.
  if (placedLayout_ != layoutSerial_ || placedAlignment_ != alignment ||
      placedVertical_ != verticalOverflow || std::memcmp(&placedRect_, &rect, sizeof rect) != 0 ||
      std::memcmp(placedWorld_.m, world.m, sizeof world.m) != 0) {
    placedOk_ = PlaceNow(world, rect, lay, placed_);
    // Lets HashPose notice a new placement by comparing one number.
    ++placedSerial_;
    placedLayout_ = layoutSerial_;
    placedAlignment_ = alignment;
    placedVertical_ = verticalOverflow;
    placedRect_ = rect;
    placedWorld_ = world;
  }
  p = placed_;
  return placedOk_;
}

// Fails when there are no lines, when truncation leaves none or when no line reaches the screen.
// Callers then draw nothing.
bool Text::PlaceNow(const Mat4& world, const Rect& rect, const TextLayout& lay, Placement& p) {
  if (lay.lines.empty()) return false;
  int align = static_cast<int>(alignment);
  // Alignment value 5 gives h 2 (right) and v 1 (middle).
  int h = align % 3, v = align / 3;
  p.align = h;

  // Lines that fit the rectangle (all of them when overflowing vertically).
  size_t visible = lay.lines.size();
  float height = lay.height;
  if (verticalOverflow == VerticalWrapMode::Truncate) {
    float acc = 0;
    visible = 0;
    for (const TextLine& line : lay.lines) {
      // Half a pixel of tolerance lets two lines of 20 fit a height of 39.6. The first line that
      // does not fit ends the text, even if a later one is shorter.
      if (acc + line.height > rect.height + 0.5f) break;
      acc += line.height;
      ++visible;
    }
    height = acc;
    if (visible == 0) return false;
  }

  float bx = h == 0   ? rect.x
             : h == 1 ? rect.x + (rect.width - lay.width) / 2
                      : rect.x + rect.width - lay.width;
  // y runs upwards, and this is the top edge of the text block. Text 40 high in the middle of a
  // rectangle from 0 to 100 starts at 70.
  float byTop = v == 0   ? rect.y + rect.height
                : v == 1 ? rect.y + (rect.height + height) / 2
                         : rect.y + height;
  // Whole pixels keep glyphs crisp at the reference scale.
  bx = std::round(bx);
  byTop = std::round(byTop);
  int texW = std::min(static_cast<int>(std::ceil(lay.width)) + 2, kMaxPictureSide);  // room for bold overhang

  // Only the lines that reach the screen are rasterised, at most a raster's height of them.
  auto onScreen = [&](float top, float bottom) {
    // Tests the box around the line's four transformed corners, so rotated text is handled as
    // well. The screen is taken as the reference size centred on the world origin.
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (float cx : {bx, bx + texW})
      for (float cy : {top, bottom}) {
        Vec3 pt = world.TransformPoint({cx, cy, 0});
        x0 = std::min(x0, pt.x), x1 = std::max(x1, pt.x), y0 = std::min(y0, pt.y), y1 = std::max(y1, pt.y);
      }
    const float halfW = kReferenceWidth / 2 / kPixelsPerUnit, halfH = kReferenceHeight / 2 / kPixelsPerUnit;
    return x1 >= -halfW && x0 <= halfW && y1 >= -halfH && y0 <= halfH;
  };
  size_t first = visible, last = visible;
  float firstTop = 0, acc = 0;
  for (size_t li = 0; li < visible; ++li) {
    float lh = lay.lines[li].height;
    if (onScreen(byTop - acc, byTop - acc - lh)) {
      if (first == visible) first = li, firstTop = acc;
      last = li + 1;
    } else if (first != visible) {
      // Lines follow one another in one direction, so after leaving the screen they do not come
      // back into it.
      break;
    }
    acc += lh;
  }
  if (first == visible) return false;  // nothing of it on screen
  float shownHeight = 0;
  p.cut = 0;
  for (size_t li = first; li < last; ++li) {
    if (shownHeight + lay.lines[li].height > kMaxPictureSide) {
      p.cut = last - li;
      last = li;
      break;
    }
    shownHeight += lay.lines[li].height;
  }
  p.first = first;
  p.last = last;
  p.texW = texW;
  p.texH = std::max(1, static_cast<int>(std::ceil(shownHeight)));
  // Moves the quad down past the skipped lines. With byTop 70 and 40 of skipped height, the quad's
  // top is 30.
  float quadTop = byTop - firstTop;
  p.quad = {bx, quadTop - p.texH, static_cast<float>(texW), static_cast<float>(p.texH)};
  return true;
}

bool Text::HashPose(const Mat4& world, LookHash& hash) {
  Placement p;
  const bool shows = Place(world, p);
  // Tells HashLook that rectangle and layout were brought up to date by this call.
  poseFresh_ = true;
  // The pixels follow from the placement and the drawing scale: hashed again when either changed.
  const Vec2 scale = Renderer::DrawScale();
  // Evaluated before the two assignments below, which would otherwise hide the change.
  const bool stale = posePlacement_ != placedSerial_ || !(poseScale_ == scale);
  posePlacement_ = placedSerial_;
  poseScale_ = scale;
  return pose_.MixInto(hash, stale, [&](LookHash& pose) { return HashPoseNow(world, shows, p, pose); });
}

bool Text::HashPoseNow(const Mat4& world, bool shows, const Placement& p, LookHash& hash) {
  if (!shows) {
    // Text that shows nothing hashes to the same value wherever it is, so moving it about unseen
    // does not count as a change.
    hash.Add(0);
    return true;
  }
  PixelBox box;
  int flip = 0;
  // Returns false when the quad has no aligned pixel box to describe it.
  if (!Renderer::AlignedBox(world, p.quad, box, &flip)) return false;
  hash.Add(box);
  hash.Add(flip);
  // The same box can hold other lines after scrolling, so the line range belongs to the hash.
  hash.Add(p.first);
  hash.Add(p.last);
  return true;
}

void Text::Draw(Renderer& renderer, const Mat4& world, float alpha) {
  float a = color.a * alpha;
  // Fully faded text is neither placed nor rasterised.
  if (a <= 0) return;
  Placement p;
  if (!Place(world, p)) return;
  if (p.cut > 0 && !clippedLogged_) {
    Log::Error("text lines not drawn:", node()->Path() + " (" + std::to_string(p.cut) + " lines past " +
                                            std::to_string(kMaxPictureSide) + " pixels)");
    // Stays set, so a text logs this once in its lifetime.
    clippedLogged_ = true;
  }
  const int h = p.align, texW = p.texW, texH = p.texH;
  const size_t first = p.first, last = p.last;
  // Rasterised at the scale the frame is drawn at (a window smaller than the reference screen), so
  // the glyphs are sharp there; the lines and their breaks stay those of the reference layout.
  const Vec2 scale = Renderer::DrawScale();

  // The layout is current: placing the lines this frame asked for it.
  if (!rasterValid_ || !raster_ || rasterAlign_ != h || rasterFirst_ != first || rasterLast_ != last ||
      rasterScale_ != scale) {
    const TextLayout& lay = layout_;
    // The old picture gives up its share of the budget before room is made for the new one.
    DropRaster();
    rasterValid_ = true;
    ++rasterCount;
    rasterAlign_ = h;
    rasterFirst_ = first;
    rasterLast_ = last;
    rasterScale_ = scale;
    const int rasterW = std::clamp(static_cast<int>(std::lround(texW * scale.x)), 1, kMaxPictureSide);
    const int rasterH = std::clamp(static_cast<int>(std::lround(texH * scale.y)), 1, kMaxPictureSide);
    // Four bytes per pixel: a 200 by 50 picture counts as 40000 bytes.
    RasterBudget::MakeRoom(static_cast<size_t>(rasterW) * rasterH * 4);
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, rasterW, rasterH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return;
    SDL_FillRect(canvas, nullptr, 0);
    float top = 0;
    for (size_t li = first; li < last; ++li) {
      const TextLine& line = lay.lines[li];
      // Aligns the line within the text block, which Place has already aligned in the rectangle. A
      // line of 60 in a block of 100 starts at 20 when centred and at 40 when right-aligned.
      float x0 = h == 0 ? 0 : h == 1 ? (lay.width - line.width) / 2 : lay.width - line.width;
      for (const PlacedRun& run : line.runs) {
        Font* laidOut = Fonts::Get(run.style.size, run.style.bold);
        // A run that starts past the right edge of the picture would leave no pixels in it.
        if (!laidOut || run.utf8.empty() || x0 + run.x >= texW) continue;
        std::string shown = RunWithin(run, laidOut, texW - x0);
        Font* f = ScaledFont(run, shown, laidOut, scale.x);
        if (!f) continue;
        // Rendered fully opaque; the run's own alpha is applied in Composite.
        SDL_Color c{static_cast<Uint8>(std::lround(std::clamp(run.style.color.r, 0.f, 1.f) * 255)),
                    static_cast<Uint8>(std::lround(std::clamp(run.style.color.g, 0.f, 1.f) * 255)),
                    static_cast<Uint8>(std::lround(std::clamp(run.style.color.b, 0.f, 1.f) * 255)), 255};
        SDL_Surface* s = TTF_RenderUTF8_Blended(f->ttf(), shown.c_str(), c);
        if (!s) continue;
        if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
          // Composite reads raw 32-bit ARGB pixels, so other formats are converted first.
          SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
          SDL_FreeSurface(s);
          s = conv;
          if (!s) continue;
        }
        int dx = static_cast<int>(std::lround((x0 + run.x) * scale.x));
        // Sets the run on the line's shared baseline, so runs of different sizes line up. With top
        // 20, line ascent 16, scale 0.5 and a font ascent of 8, the run starts at row 10.
        int dy = static_cast<int>(std::lround((top + line.ascent) * scale.y - f->ascent()));
        Composite(canvas, s, dx, dy, std::clamp(run.style.color.a, 0.f, 1.f));
        SDL_FreeSurface(s);
      }
      top += line.height;
    }
    raster_ = std::make_unique<Texture>(canvas);
    // If the budget takes the picture back, the callback clears the flag and the id, so the next
    // Draw rasterises again and does not touch an entry that is gone.
    budget_ = RasterBudget::Add(static_cast<size_t>(rasterW) * rasterH * 4, [this] {
      raster_.reset();
      rasterValid_ = false;
      budget_ = 0;
    });
  } else {
    RasterBudget::Touch(budget_);
  }
  if (!raster_) return;

  // The raster already holds the colours, so the quad is tinted white with just the alpha. A fade
  // therefore reuses the same texture.
  renderer.DrawQuad(raster_.get(), world, p.quad, {0, 0, 1, 1}, {1, 1, 1, a});
}

bool Text::HashLook(LookHash& h) {
  // The pose just hashed has placed the text: its rectangle and layout are current.
  Rect rect = placedRect_;
  // Without a pose hash before it, the layout is requested here, so that the serial below stands
  // for the current text.
  if (!poseFresh_) {
    rect = node()->LocalRect();
    LayoutAt(rect.width);
  }
  // Used up by this call, so a later one does not rely on an old rectangle.
  poseFresh_ = false;
  // The layout's serial stands for the text and every setting it was laid out with.
  h.Add(layoutSerial_);
  h.Add(alignment);
  h.Add(verticalOverflow);
  h.Add(color);
  h.Add(rect);
  return true;
}

bool Text::DrawnBox(const Mat4& world, PixelBox& box) {
  Placement p;
  // Text that shows nothing reports an empty box, and that still counts as a known answer.
  box = Place(world, p) ? Renderer::BoundingBox(world, p.quad) : PixelBox{};
  return true;
}

REGISTER_COMPONENT(Text) {
  r.Base<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("verticalOverflow", &Text::verticalOverflow)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("bold", &Text::bold)
      .Field("richText", &Text::richText)
      .Method("SetText", &Text::SetText);
}

}  // namespace engine
