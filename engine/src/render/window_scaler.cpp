/*
 * Resamples a 32-bit picture bilinearly through two lookup tables, one for columns and one for
 * rows. Resize builds them for a pair of sizes, OutputBox searches them to find which output
 * pixels a source change touches, and Scale reads them to write pixels. Until Resize has run the
 * tables are empty and Scale clips every box to nothing.
 */
#include "window_scaler.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// (a * (256 - w) + b * w) / 256 in each 8-bit channel, two channels per multiply.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
  uint32_t v = 256 - w;
  // A channel's sum is at most 255 * 256 = 65280, so it fits 16 bits and never carries into the
  // channel above.
  uint32_t rb = (((a & 0x00ff00ffu) * v + (b & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
  uint32_t ag = (((a >> 8) & 0x00ff00ffu) * v + ((b >> 8) & 0x00ff00ffu) * w) & 0xff00ff00u;
  return rb | ag;
}

inline const uint32_t* SourceRow(const SDL_Surface* s, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                           static_cast<size_t>(y) * s->pitch);
}

}  // namespace

std::vector<WindowScaler::Tap> WindowScaler::Taps(int out, int source) {
  std::vector<Tap> taps(static_cast<size_t>(std::max(out, 0)));
  const double k = static_cast<double>(source) / out;
  for (int i = 0; i < out; ++i) {
    // Lines up pixel centres. From 4 to 8 pixels k is 0.5: output 1 samples 0.25 (first 0, right
    // 64), while output 0 falls at -0.25 and is clamped to 0.
    double u = std::clamp((i + 0.5) * k - 0.5, 0.0, source - 1.0);
    int first = std::min(static_cast<int>(std::floor(u)), source - 1);
    taps[static_cast<size_t>(i)] = {first, static_cast<uint32_t>(std::lround((u - first) * 256))};
  }
  return taps;
}

bool WindowScaler::Resize(int width, int height, int sourceWidth, int sourceHeight) {
  if (width == width_ && height == height_ && sourceWidth == sourceWidth_ && sourceHeight == sourceHeight_)
    return false;
  width_ = width, height_ = height, sourceWidth_ = sourceWidth, sourceHeight_ = sourceHeight;
  columns_ = Taps(width, sourceWidth);
  rows_ = Taps(height, sourceHeight);
  return true;
}

PixelBox WindowScaler::OutputBox(const PixelBox& box) const {
  // The outputs whose two taps reach into the box: first <= x1 - 1 and first + 1 >= x0.
  auto range = [](const std::vector<Tap>& taps, int lo, int hi, int& from, int& to) {
    // The binary searches rely on `first` never falling along the table. Scaling 4 to 8 pixels
    // gives firsts 0 0 0 1 1 2 2 3, so source pixel 2 (lo 2, hi 3) yields the half-open range 3 to
    // 7.
    auto begin =
        std::lower_bound(taps.begin(), taps.end(), lo - 1, [](const Tap& t, int v) { return t.first < v; });
    auto end =
        std::upper_bound(taps.begin(), taps.end(), hi - 1, [](int v, const Tap& t) { return v < t.first; });
    from = static_cast<int>(begin - taps.begin());
    to = static_cast<int>(end - taps.begin());
  };
  PixelBox out;
  range(columns_, box.x0, box.x1, out.x0, out.x1);
  range(rows_, box.y0, box.y1, out.y0, out.y1);
  return out;
}

void WindowScaler::Scale(const SDL_Surface* source, SDL_Surface* out, const PixelBox& box, int outX,
                         int outY) const {
  // The second rectangle is the surface of `out` moved into output coordinates, which keeps y +
  // outY and x + outX inside it.
  const PixelBox b =
      box.Intersect({0, 0, width_, height_}).Intersect({-outX, -outY, out->w - outX, out->h - outY});
  for (int y = b.y0; y < b.y1; ++y) {
    const Tap& row = rows_[static_cast<size_t>(y)];
    const uint32_t* r0 = SourceRow(source, row.first);
    const uint32_t* r1 = SourceRow(source, std::min(row.first + 1, sourceHeight_ - 1));
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                          static_cast<size_t>(y + outY) * out->pitch) +
              outX;
    int x = b.x0;
#if defined(__SSE2__)
    // One pixel per step in 16-bit lanes: the two rows mixed, then the two columns.
    const __m128i zero = _mm_setzero_si128();
    const __m128i down = _mm_set1_epi16(static_cast<short>(row.right));
    const __m128i up = _mm_set1_epi16(static_cast<short>(256 - row.right));
    for (; x < b.x1; ++x) {
      const Tap& col = columns_[static_cast<size_t>(x)];
      if (col.first + 1 >= sourceWidth_) break;  // the last column has no right neighbour
      // Loads two neighbouring pixels at once, 8 bytes, which is why the loop must stop before the
      // last source column.
      __m128i top =
          _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + col.first)), zero);
      __m128i bottom =
          _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + col.first)), zero);
      // Sums reach 65280, beyond a signed lane, so the shift has to be the logical one.
      __m128i v = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, up), _mm_mullo_epi16(bottom, down)), 8);
      const short wr = static_cast<short>(col.right), wl = static_cast<short>(256 - col.right);
      // Lanes are listed from the highest down: the left pixel sits in the low four and takes
      // `wl`.
      __m128i h = _mm_mullo_epi16(v, _mm_set_epi16(wr, wr, wr, wr, wl, wl, wl, wl));
      __m128i sum = _mm_srli_epi16(_mm_add_epi16(h, _mm_srli_si128(h, 8)), 8);
      d[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero)));
    }
#endif
    for (; x < b.x1; ++x) {
      const Tap& col = columns_[static_cast<size_t>(x)];
      const int x1 = std::min(col.first + 1, sourceWidth_ - 1);
      // After the SSE2 loop only right-edge columns remain; both taps are then the same pixel, and
      // the inner mixes return it unchanged.
      d[x] = Mix(Mix(r0[col.first], r0[x1], col.right), Mix(r1[col.first], r1[x1], col.right), row.right);
    }
  }
}

}  // namespace engine
