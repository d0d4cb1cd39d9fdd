#include "engine/render/soft_blit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define BT_SOFT_AVX2 1
#define BT_TARGET_AVX2 __attribute__((target("avx2")))
#endif

namespace engine::soft {
namespace {

// x / 255 rounded to nearest, in both 16-bit halves of `x` at once (each half at most 255 * 255):
// t = x + 128, then (t + t / 256) / 256, the same steps the vector loops take per lane.
inline uint32_t Div255Pair(uint32_t x) {
  uint32_t t = x + 0x00800080u;
  return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// x / 255 for 0 <= x <= 255 * 255, without a division.
inline uint32_t Div255(uint32_t x) { return (x * 0x8081u) >> 23; }

// Straight-alpha "over": colour = source * a + destination * (1 - a), alpha = a + destination
// alpha * (1 - a); two channels per multiply. Fully transparent and fully opaque sources are a skip
// and a copy (what the arithmetic gives for them too).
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

inline const uint32_t* Row(const SDL_Surface* s, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                           static_cast<size_t>(y) * s->pitch);
}

// `n` source pixels "over" `n` destination pixels; `n` pixels of one colour (neither fully opaque
// nor fully transparent) over them; `n` pixels tinted (multiplied channel by channel) into `d`.
using OverRowFn = void (*)(uint32_t* d, const uint32_t* s, int n);
using FillRowFn = void (*)(uint32_t* d, uint32_t color, int n);
using TintRowFn = void (*)(uint32_t* d, const uint32_t* s, int n, SDL_Color tint);
// `n` pixels of the source row `s` at `columns` into `d` (nearest sampling).
using GatherRowFn = void (*)(uint32_t* d, const uint32_t* s, const int* columns, int n);

void OverRowPlain(uint32_t* d, const uint32_t* s, int n) {
  for (int x = 0; x < n; ++x) d[x] = Over(s[x], d[x]);
}

void FillRowPlain(uint32_t* d, uint32_t color, int n) {
  for (int x = 0; x < n; ++x) d[x] = Over(color, d[x]);
}

void TintRowPlain(uint32_t* d, const uint32_t* s, int n, SDL_Color tint) {
  for (int x = 0; x < n; ++x) d[x] = Tint(s[x], tint);
}

void GatherRowPlain(uint32_t* d, const uint32_t* s, const int* columns, int n) {
  for (int x = 0; x < n; ++x) d[x] = s[columns[x]];
}

#if defined(__SSE2__)
// Four pixels at a time in 16-bit lanes: x / 255 rounded is (t + t / 256) / 256 with t = x + 128.
// Groups that are all transparent or all opaque are a skip or a copy.
void OverRowSse2(uint32_t* d, const uint32_t* s, int n) {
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
  int x = 0;
  for (; x + 4 <= n; x += 4) {
    __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    __m128i alpha = _mm_and_si128(sp, alphaMask);
    if ((_mm_movemask_epi8(_mm_cmpeq_epi8(alpha, alphaMask)) & 0x8888) == 0x8888) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sp);
      continue;
    }
    if ((_mm_movemask_epi8(_mm_cmpeq_epi8(alpha, zero)) & 0x8888) == 0x8888) continue;
    __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
    __m128i lo = blend(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
    __m128i hi = blend(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(lo, hi));
  }
  OverRowPlain(d + x, s + x, n - x);
}

// One colour: its share (colour * a + 128) is worked out once, each pixel adds its own * (255 - a).
void FillRowSse2(uint32_t* d, uint32_t color, int n) {
  const __m128i zero = _mm_setzero_si128();
  const int a = static_cast<int>(color >> 24);
  const __m128i inv = _mm_set1_epi16(static_cast<short>(255 - a));
  auto share = [&](int shift) { return static_cast<short>(((color >> shift) & 0xff) * a + 128); };
  const short alphaShare = static_cast<short>(255 * a + 128), r = share(16), g = share(8), b = share(0);
  const __m128i k = _mm_set_epi16(alphaShare, r, g, b, alphaShare, r, g, b);
  auto blend = [&](__m128i dp) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(dp, inv), k);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
  int x = 0;
  for (; x + 4 <= n; x += 4) {
    __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
    __m128i lo = blend(_mm_unpacklo_epi8(dp, zero)), hi = blend(_mm_unpackhi_epi8(dp, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(lo, hi));
  }
  FillRowPlain(d + x, color, n - x);
}

// x / 255 truncated, as Div255: the high half of x * 0x8081, shifted by 7 more.
void TintRowSse2(uint32_t* d, const uint32_t* s, int n, SDL_Color tint) {
  const __m128i zero = _mm_setzero_si128(), magic = _mm_set1_epi16(static_cast<short>(0x8081));
  const __m128i t = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
  auto scale = [&](__m128i p) { return _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(p, t), magic), 7); };
  int x = 0;
  for (; x + 4 <= n; x += 4) {
    __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    __m128i lo = scale(_mm_unpacklo_epi8(sp, zero)), hi = scale(_mm_unpackhi_epi8(sp, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(lo, hi));
  }
  TintRowPlain(d + x, s + x, n - x, tint);
}
#endif

#if defined(BT_SOFT_AVX2)
// The SSE2 loops eight pixels at a time (unpacking and packing stay within each 128-bit half, so
// the pixels keep their order); the last few pixels are loaded and stored under a mask.
BT_TARGET_AVX2 inline __m256i TailMask(int n) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0));
}

// `n` pixels of `d` set to `pixels` of eight pixels of `s` at a time (`s` may be `d`).
template <class Pixels>
BT_TARGET_AVX2 inline void MapRowAvx2(uint32_t* d, const uint32_t* s, int n, Pixels pixels) {
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), pixels(sp));
  }
  if (x < n) {
    const __m256i mask = TailMask(n - x);
    __m256i sp = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + x), mask);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(d + x), mask, pixels(sp));
  }
}

BT_TARGET_AVX2 void OverRowAvx2(uint32_t* d, const uint32_t* s, int n) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  const __m256i full = _mm256_set1_epi16(255), half = _mm256_set1_epi16(128);
  const __m256i colourLanes = _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);
  const __m256i alphaLane = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
  auto blend = [&](__m256i sp, __m256i dp) BT_TARGET_AVX2 {
    __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sp, 0xff), 0xff);
    __m256i inv = _mm256_sub_epi16(full, a);
    __m256i src = _mm256_or_si256(_mm256_and_si256(sp, colourLanes), alphaLane);
    __m256i t =
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(src, a), _mm256_mullo_epi16(dp, inv)), half);
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
  };
  auto over = [&](__m256i sp, __m256i dp) BT_TARGET_AVX2 {
    __m256i lo = blend(_mm256_unpacklo_epi8(sp, zero), _mm256_unpacklo_epi8(dp, zero));
    __m256i hi = blend(_mm256_unpackhi_epi8(sp, zero), _mm256_unpackhi_epi8(dp, zero));
    return _mm256_packus_epi16(lo, hi);
  };
  const uint32_t alphaBytes = 0x88888888u;
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
    __m256i alpha = _mm256_and_si256(sp, alphaMask);
    if ((static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(alpha, alphaMask))) & alphaBytes) ==
        alphaBytes) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), sp);
      continue;
    }
    if ((static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(alpha, zero))) & alphaBytes) ==
        alphaBytes)
      continue;
    __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), over(sp, dp));
  }
  if (x < n) {
    const __m256i mask = TailMask(n - x);
    __m256i sp = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + x), mask);
    __m256i dp = _mm256_maskload_epi32(reinterpret_cast<const int*>(d + x), mask);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(d + x), mask, over(sp, dp));
  }
}

BT_TARGET_AVX2 void FillRowAvx2(uint32_t* d, uint32_t color, int n) {
  const __m256i zero = _mm256_setzero_si256();
  const int a = static_cast<int>(color >> 24);
  const __m256i inv = _mm256_set1_epi16(static_cast<short>(255 - a));
  auto share = [&](int shift) { return static_cast<short>(((color >> shift) & 0xff) * a + 128); };
  const short alphaShare = static_cast<short>(255 * a + 128), r = share(16), g = share(8), b = share(0);
  const __m256i k =
      _mm256_set_epi16(alphaShare, r, g, b, alphaShare, r, g, b, alphaShare, r, g, b, alphaShare, r, g, b);
  auto fill = [&](__m256i dp) BT_TARGET_AVX2 {
    auto blend = [&](__m256i p) BT_TARGET_AVX2 {
      __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(p, inv), k);
      return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
    };
    return _mm256_packus_epi16(blend(_mm256_unpacklo_epi8(dp, zero)), blend(_mm256_unpackhi_epi8(dp, zero)));
  };
  MapRowAvx2(d, d, n, fill);
}

BT_TARGET_AVX2 void TintRowAvx2(uint32_t* d, const uint32_t* s, int n, SDL_Color tint) {
  const __m256i zero = _mm256_setzero_si256(), magic = _mm256_set1_epi16(static_cast<short>(0x8081));
  const __m256i t = _mm256_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a,
                                     tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
  auto tinted = [&](__m256i sp) BT_TARGET_AVX2 {
    auto scale = [&](__m256i p) BT_TARGET_AVX2 {
      return _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_mullo_epi16(p, t), magic), 7);
    };
    return _mm256_packus_epi16(scale(_mm256_unpacklo_epi8(sp, zero)), scale(_mm256_unpackhi_epi8(sp, zero)));
  };
  MapRowAvx2(d, s, n, tinted);
}

BT_TARGET_AVX2 void GatherRowAvx2(uint32_t* d, const uint32_t* s, const int* columns, int n) {
  const int* from = reinterpret_cast<const int*>(s);
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + x));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_i32gather_epi32(from, at, 4));
  }
  GatherRowPlain(d + x, s, columns + x, n - x);
}
#endif

struct BlendLoops {
  BlendPath path;
  OverRowFn over;
  FillRowFn fill;
  TintRowFn tint;
  GatherRowFn gather;
};

BlendLoops LoopsFor(BlendPath path) {
#if defined(BT_SOFT_AVX2)
  if (path == BlendPath::Avx2 && __builtin_cpu_supports("avx2"))
    return {BlendPath::Avx2, OverRowAvx2, FillRowAvx2, TintRowAvx2, GatherRowAvx2};
#endif
#if defined(__SSE2__)
  if (path != BlendPath::Plain)
    return {BlendPath::Sse2, OverRowSse2, FillRowSse2, TintRowSse2, GatherRowPlain};
#endif
  return {BlendPath::Plain, OverRowPlain, FillRowPlain, TintRowPlain, GatherRowPlain};
}

BlendLoops& Loops() {
  static BlendLoops loops = LoopsFor(BlendPath::Avx2);
  return loops;
}

bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return false;
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// Opaque runs and transparent gaps shorter than this are blended with their neighbours: the vector
// loops copy and skip such groups nearly as fast, and each run costs a call.
constexpr int kShortestRun = 32;

}  // namespace

BlendPath BestBlendPath() { return LoopsFor(BlendPath::Avx2).path; }

BlendPath ActiveBlendPath() { return Loops().path; }

void UseBlendPath(BlendPath path) { Loops() = LoopsFor(path); }

PixelRuns::PixelRuns(const SDL_Surface* picture) {
  const int w = picture ? picture->w : 0, h = picture ? picture->h : 0;
  rowStart_.reserve(static_cast<size_t>(h) + 1);
  rowStart_.push_back(0);
  // Pixels as 0 (clear), 1 (solid) or 2 (blended), then runs of one kind; short solid runs and
  // short clear gaps between runs are blended too (the arithmetic leaves such pixels as they are).
  struct Span {
    int x0, x1, kind;
  };
  std::vector<Span> spans;
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = Row(picture, y);
    spans.clear();
    for (int x = 0; x < w;) {
      auto kindOf = [](uint32_t p) { return (p >> 24) == 0 ? 0 : (p >> 24) == 255 ? 1 : 2; };
      int kind = kindOf(row[x]), x0 = x;
      while (x < w && kindOf(row[x]) == kind) ++x;
      spans.push_back({x0, x, kind});
    }
    for (size_t i = 0; i < spans.size(); ++i) {
      Span& s = spans[i];
      bool inside = i > 0 && i + 1 < spans.size();
      if (s.x1 - s.x0 < kShortestRun && (s.kind == 1 || (s.kind == 0 && inside))) s.kind = 2;
    }
    for (const Span& s : spans) {
      if (s.kind == 0) continue;
      bool solid = s.kind == 1;
      if (!runs_.empty() && rowStart_.back() < runs_.size() &&
          runs_.back().x1 == static_cast<uint32_t>(s.x0) && !solid && !runs_.back().solid) {
        runs_.back().x1 = static_cast<uint32_t>(s.x1);  // blended runs that meet are one
        continue;
      }
      runs_.push_back({static_cast<uint32_t>(s.x0), static_cast<uint32_t>(s.x1), solid});
    }
    rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
  }
}

void FillRect(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color c) {
  SDL_Rect area, bounds{0, 0, dst->w, dst->h};
  if (!Intersect(rect, clip, area) || !Intersect(area, bounds, area)) return;
  uint32_t color = static_cast<uint32_t>(c.a) << 24 | c.r << 16 | c.g << 8 | c.b;
  if (c.a == 0) return;
  if (c.a == 255) {
    for (int y = area.y; y < area.y + area.h; ++y) std::fill_n(Row(dst, y) + area.x, area.w, color);
    return;
  }
  const FillRowFn fill = Loops().fill;
  for (int y = area.y; y < area.y + area.h; ++y) fill(Row(dst, y) + area.x, color, area.w);
}

void CopyRect(SDL_Surface* dst, const SDL_Rect& clip, SDL_Surface* src, const SDL_Rect& srcRect,
              const SDL_Rect& dstRect, int flip, SDL_Color tint, bool opaque, const PixelRuns* runs) {
  SDL_Rect area, bounds{0, 0, dst->w, dst->h};
  if (dstRect.w <= 0 || dstRect.h <= 0 || srcRect.w <= 0 || srcRect.h <= 0) return;
  if (!Intersect(dstRect, clip, area) || !Intersect(area, bounds, area)) return;
  if (tint.a == 0) return;  // every pixel tinted fully transparent
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  const bool scaled = srcRect.w != dstRect.w || srcRect.h != dstRect.h;
  const bool flipX = flip & SDL_FLIP_HORIZONTAL, flipY = flip & SDL_FLIP_VERTICAL;
  const BlendLoops& loops = Loops();
  thread_local std::vector<uint32_t> line;
  if (line.size() < static_cast<size_t>(area.w)) line.resize(static_cast<size_t>(area.w));
  uint32_t* const buffer = line.data();

  if (!scaled && !opaque && runs) {
    // Source columns [c0, c1) land on the area's columns, left to right or (mirrored) right to left.
    const int c0 = srcRect.x + (flipX ? dstRect.x + dstRect.w - (area.x + area.w) : area.x - dstRect.x);
    const int c1 = c0 + area.w;
    for (int y = area.y; y < area.y + area.h; ++y) {
      const int j = y - dstRect.y, sy = srcRect.y + (flipY ? dstRect.h - 1 - j : j);
      const uint32_t* s = Row(src, sy);
      uint32_t* d = Row(dst, y) + area.x;
      for (const PixelRuns::Run* r = runs->begin(sy); r != runs->end(sy); ++r) {
        const int r0 = std::max(static_cast<int>(r->x0), c0), r1 = std::min(static_cast<int>(r->x1), c1);
        if (r0 >= r1) {
          if (r0 >= c1) break;  // runs go left to right
          continue;
        }
        const int n = r1 - r0;
        const uint32_t* pixels = s + r0;
        if (flipX) {
          for (int x = 0; x < n; ++x) buffer[x] = s[r1 - 1 - x];
          pixels = buffer;
        }
        if (tinted) {
          loops.tint(buffer, pixels, n, tint);
          pixels = buffer;
        }
        uint32_t* to = d + (flipX ? c1 - r1 : r0 - c0);
        if (r->solid && tint.a == 255)
          std::memcpy(to, pixels, static_cast<size_t>(n) * 4);
        else
          loops.over(to, pixels, n);
      }
    }
    return;
  }

  // Source column of each destination column: the texel under the pixel's centre.
  thread_local std::vector<int> columns;
  const bool gather = flipX || scaled;
  if (gather) {
    if (columns.size() < static_cast<size_t>(area.w)) columns.resize(static_cast<size_t>(area.w));
    for (int x = 0; x < area.w; ++x) {
      int i = area.x + x - dstRect.x;
      if (flipX) i = dstRect.w - 1 - i;
      int sx = scaled ? static_cast<int>((2 * static_cast<int64_t>(i) + 1) * srcRect.w / (2 * dstRect.w)) : i;
      columns[x] = srcRect.x + std::clamp(sx, 0, srcRect.w - 1);
    }
  }
  const int firstColumn = srcRect.x + (area.x - dstRect.x);
  int lineRow = -1;  // the source row `line` holds, gathered and tinted: rows scaled up repeat it
  for (int y = area.y; y < area.y + area.h; ++y) {
    int j = y - dstRect.y;
    if (flipY) j = dstRect.h - 1 - j;
    int sy = scaled ? static_cast<int>((2 * static_cast<int64_t>(j) + 1) * srcRect.h / (2 * dstRect.h)) : j;
    sy = srcRect.y + std::clamp(sy, 0, srcRect.h - 1);
    const uint32_t* s = Row(src, sy);
    uint32_t* d = Row(dst, y) + area.x;
    const uint32_t* pixels = s + firstColumn;
    if (gather || tinted) {
      if (sy != lineRow) {
        if (gather) {
          loops.gather(buffer, s, columns.data(), area.w);
          pixels = buffer;
        }
        if (tinted) loops.tint(buffer, pixels, area.w, tint);
        lineRow = sy;
      }
      pixels = buffer;
    }
    if (opaque)
      std::memcpy(d, pixels, static_cast<size_t>(area.w) * 4);
    else
      loops.over(d, pixels, area.w);
  }
}

}  // namespace engine::soft
