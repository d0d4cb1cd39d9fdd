#include "engine/ui/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

uint64_t rasterCount = 0;

// Straight-alpha "over" of a rendered run onto the text's picture.
void Composite(SDL_Surface* dst, SDL_Surface* src, int dx, int dy, float alpha) {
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
      float oa = sa + da * (1 - sa);
      auto ch = [&](int shift) {
        float sc = ((sp >> shift) & 0xff), dc = ((dp >> shift) & 0xff);
        return static_cast<Uint32>(std::lround((sc * sa + dc * da * (1 - sa)) / oa)) & 0xff;
      };
      d[tx] = (static_cast<Uint32>(std::lround(oa * 255)) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
    }
  }
}

}  // namespace

Text::LayoutKey Text::CurrentKey(float width) const {
  LayoutKey k;
  k.text = text;
  k.fontSize = fontSize;
  k.bold = bold;
  k.richText = richText;
  k.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  k.width = k.wrap ? width : 0;
  k.lineSpacing = lineSpacing;
  k.color = {color.r, color.g, color.b, 1};  // alpha is applied when drawing, so fades do not re-render
  return k;
}

const TextLayout& Text::layout() {
  LayoutKey k = CurrentKey(node() ? node()->Size().x : 0);
  if (!hasLayout_ || !(k == key_)) {
    TextStyle base{k.color, k.bold, k.fontSize};
    layout_ = LayoutText(ParseRichText(k.text, base, k.richText), k.wrap ? std::max(k.width, 1.f) : 0,
                         k.lineSpacing);
    key_ = std::move(k);
    hasLayout_ = true;
    rasterValid_ = false;
  }
  return layout_;
}

float Text::preferredHeight() { return layout().height; }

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

void Text::Draw(Renderer& renderer, const Mat4& world, float alpha) {
  float a = color.a * alpha;
  if (a <= 0) return;
  const TextLayout& lay = layout();
  if (lay.lines.empty()) return;
  Rect rect = node()->LocalRect();
  int align = static_cast<int>(alignment);
  int h = align % 3, v = align / 3;

  // Lines that fit the rectangle (all of them when overflowing vertically).
  size_t visible = lay.lines.size();
  float height = lay.height;
  if (verticalOverflow == VerticalWrapMode::Truncate) {
    float acc = 0;
    visible = 0;
    for (const TextLine& line : lay.lines) {
      if (acc + line.height > rect.height + 0.5f) break;
      acc += line.height;
      ++visible;
    }
    height = acc;
    if (visible == 0) return;
  }

  int texW = static_cast<int>(std::ceil(lay.width)) + 2;  // room for bold overhang
  int texH = std::max(1, static_cast<int>(std::ceil(height)));
  int rasterKey = align % 3 + static_cast<int>(visible) * 3;
  if (!rasterValid_ || rasterAlign_ != rasterKey) {
    raster_.reset();
    rasterValid_ = true;
    ++rasterCount;
    rasterAlign_ = rasterKey;
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, texW, texH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return;
    SDL_FillRect(canvas, nullptr, 0);
    float top = 0;
    for (size_t li = 0; li < visible; ++li) {
      const TextLine& line = lay.lines[li];
      float x0 = h == 0 ? 0 : h == 1 ? (lay.width - line.width) / 2 : lay.width - line.width;
      for (const PlacedRun& run : line.runs) {
        Font* f = Fonts::Get(run.style.size, run.style.bold);
        if (!f || run.utf8.empty()) continue;
        SDL_Color c{static_cast<Uint8>(std::lround(std::clamp(run.style.color.r, 0.f, 1.f) * 255)),
                    static_cast<Uint8>(std::lround(std::clamp(run.style.color.g, 0.f, 1.f) * 255)),
                    static_cast<Uint8>(std::lround(std::clamp(run.style.color.b, 0.f, 1.f) * 255)), 255};
        SDL_Surface* s = TTF_RenderUTF8_Blended(f->ttf(), run.utf8.c_str(), c);
        if (!s) continue;
        if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
          SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
          SDL_FreeSurface(s);
          s = conv;
          if (!s) continue;
        }
        int dx = static_cast<int>(std::lround(x0 + run.x));
        int dy = static_cast<int>(std::lround(top + line.ascent - f->ascent()));
        Composite(canvas, s, dx, dy, std::clamp(run.style.color.a, 0.f, 1.f));
        SDL_FreeSurface(s);
      }
      top += line.height;
    }
    raster_ = std::make_unique<Texture>(canvas);
  }
  if (!raster_) return;

  float bx = h == 0   ? rect.x
             : h == 1 ? rect.x + (rect.width - lay.width) / 2
                      : rect.x + rect.width - lay.width;
  float byTop = v == 0   ? rect.y + rect.height
                : v == 1 ? rect.y + (rect.height + height) / 2
                         : rect.y + height;
  // Whole pixels keep glyphs crisp at the reference scale.
  bx = std::round(bx);
  byTop = std::round(byTop);
  Rect quad{bx, byTop - texH, static_cast<float>(texW), static_cast<float>(texH)};
  renderer.DrawQuad(raster_.get(), world, quad, {0, 0, 1, 1}, {1, 1, 1, a});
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
