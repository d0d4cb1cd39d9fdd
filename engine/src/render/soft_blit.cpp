#include "soft_blit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::soft {
namespace {

// x / 255, rounded, in both 16-bit halves of `x` at once (each half at most 255 * 255): the same
// sums as the four-pixel path, so a pixel blends alike whichever path its row piece takes.
inline uint32_t Div255Pair(uint32_t x) {
  x += 0x00800080u;
  return ((x + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// x / 255 for 0 <= x <= 255 * 255, without a division.
inline uint32_t Div255(uint32_t x) { return (x * 0x8081u) >> 23; }

// Straight-alpha "over": colour = source * a + destination * (1 - a), alpha = a + destination
// alpha * (1 - a); two channels per multiply. Fully transparent and fully opaque sources, most of
// an interface picture, are a skip and a copy.
inline uint32_t Over(uint32_t s, uint32_t d) {
  uint32_t a = s >> 24;
  if (a == 255) return s;
  if (a == 0) return d;
  uint32_t inv = 255 - a;
  uint32_t rb = Div255Pair((s & 0x00ff00ffu) * a + (d & 0x00ff00ffu) * inv);
  // Green with the alpha lane: the source's alpha lane counts as 255, so it comes out as a + da * inv.
  uint32_t ag = Div255Pair((((s >> 8) & 0xffu) | 0x00ff0000u) * a + ((d >> 8) & 0x00ff00ffu) * inv);
  return ag << 8 | rb;
}

inline uint32_t Tint(uint32_t s, SDL_Color t) {
  uint32_t a = Div255((s >> 24) * t.a);
  uint32_t r = Div255(((s >> 16) & 0xff) * t.r);
  uint32_t g = Div255(((s >> 8) & 0xff) * t.g);
  uint32_t b = Div255((s & 0xff) * t.b);
  return a << 24 | r << 16 | g << 8 | b;
}

inline uint32_t* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
}

// `n` source pixels "over" `n` destination pixels.
void OverRow(uint32_t* d, const uint32_t* s, int n) {
  int x = 0;
#if defined(__SSE2__)
  // Four pixels at a time in 16-bit lanes; groups that are all transparent or all opaque (most of
  // an interface picture) are a skip or a copy.
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
  const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  auto blend = [&](__m128i sp, __m128i dp) {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sp, 0xff), 0xff);
    __m128i inv = _mm_sub_epi16(full, a);
    __m128i src = _mm_or_si128(_mm_and_si128(sp, colourLanes), alphaLane);
    __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(dp, inv)), half);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
  for (; x + 4 <= n; x += 4) {
    __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    int alpha = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(sp, alphaMask), alphaMask));
    if ((alpha & 0x8888) == 0x8888) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sp);
      continue;
    }
    if ((_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(sp, alphaMask), zero)) & 0x8888) == 0x8888) continue;
    __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
    __m128i lo = blend(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
    __m128i hi = blend(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; x < n; ++x) d[x] = Over(s[x], d[x]);
}

bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return false;
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

}  // namespace

void FillRect(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color c) {
  SDL_Rect area, bounds{0, 0, dst->w, dst->h};
  if (!Intersect(rect, clip, area) || !Intersect(area, bounds, area)) return;
  uint32_t color = static_cast<uint32_t>(c.a) << 24 | c.r << 16 | c.g << 8 | c.b;
  if (c.a == 255) {
    // SDL's fill is vectorised; it honours the surface's own clip, which the software renderer
    // leaves set from its last clipped mesh.
    SDL_Rect kept;
    SDL_GetClipRect(dst, &kept);
    SDL_SetClipRect(dst, nullptr);
    SDL_FillRect(dst, &area, color);
    SDL_SetClipRect(dst, &kept);
    return;
  }
  thread_local std::vector<uint32_t> line;
  line.assign(static_cast<size_t>(area.w), color);
  for (int y = area.y; y < area.y + area.h; ++y) OverRow(Row(dst, y) + area.x, line.data(), area.w);
}

void CopyRect(SDL_Surface* dst, const SDL_Rect& clip, SDL_Surface* src, const SDL_Rect& srcRect,
              const SDL_Rect& dstRect, int flip, SDL_Color tint, bool opaque) {
  SDL_Rect area, bounds{0, 0, dst->w, dst->h};
  if (dstRect.w <= 0 || dstRect.h <= 0 || srcRect.w <= 0 || srcRect.h <= 0) return;
  if (!Intersect(dstRect, clip, area) || !Intersect(area, bounds, area)) return;
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  const bool scaled = srcRect.w != dstRect.w || srcRect.h != dstRect.h;
  const bool flipX = flip & SDL_FLIP_HORIZONTAL, flipY = flip & SDL_FLIP_VERTICAL;
  // Source column of each destination column: the texel under the pixel's centre.
  thread_local std::vector<int> columns;
  thread_local std::vector<uint32_t> line;
  columns.resize(static_cast<size_t>(area.w));
  line.resize(static_cast<size_t>(area.w));
  for (int x = 0; x < area.w; ++x) {
    int i = area.x + x - dstRect.x;
    if (flipX) i = dstRect.w - 1 - i;
    int sx = scaled ? static_cast<int>((2 * static_cast<int64_t>(i) + 1) * srcRect.w / (2 * dstRect.w)) : i;
    columns[x] = srcRect.x + std::clamp(sx, 0, srcRect.w - 1);
  }
  const bool gather = flipX || scaled;
  for (int y = area.y; y < area.y + area.h; ++y) {
    int j = y - dstRect.y;
    if (flipY) j = dstRect.h - 1 - j;
    int sy = scaled ? static_cast<int>((2 * static_cast<int64_t>(j) + 1) * srcRect.h / (2 * dstRect.h)) : j;
    const uint32_t* s = Row(src, srcRect.y + std::clamp(sy, 0, srcRect.h - 1));
    uint32_t* d = Row(dst, y) + area.x;
    const uint32_t* pixels = s + columns[0];
    if (gather || tinted) {
      for (int x = 0; x < area.w; ++x) line[x] = gather ? s[columns[x]] : pixels[x];
      if (tinted)
        for (uint32_t& p : line) p = Tint(p, tint);
      pixels = line.data();
    }
    if (opaque)
      std::memcpy(d, pixels, static_cast<size_t>(area.w) * 4);
    else
      OverRow(d, pixels, area.w);
  }
}

}  // namespace engine::soft
