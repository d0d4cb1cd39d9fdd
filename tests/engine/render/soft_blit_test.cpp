/*
 * Checks the software blitter pixel for pixel against a slow one-pixel-at-a-time reference, and
 * checks how a picture is split into runs. Each drawing case resets two surfaces to the same
 * seeded noise, draws the same thing into one through the reference and into the other through
 * soft::CopyRect or soft::FillRect, and reports the first pixel that differs. The drawing tests
 * repeat this on each blend path the machine offers, selected with soft::UseBlendPath, a setting
 * that outlives a test and that the fixture puts back. Surfaces are 32-bit ARGB throughout, which
 * the reference's shifts rely on.
 */
#include "engine/render/soft_blit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

// The blend worked out one pixel at a time, the plain way: nearest texel under each pixel's centre,
// each channel times the tint / 255 (truncated), then straight-alpha "over" rounded to nearest.
struct BlitReference {
  static uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 0xff; }

  // Truncation makes exact results depend on the order of multiply and divide: 200 under a tint of
  // 128 gives 25600 / 255 = 100. A tint of 255 leaves a channel as it was.
  static uint32_t Tint(uint32_t p, SDL_Color t) {
    return (Channel(p, 24) * t.a / 255) << 24 | (Channel(p, 16) * t.r / 255) << 16 |
           (Channel(p, 8) * t.g / 255) << 8 | Channel(p, 0) * t.b / 255;
  }

  // The colours of s are not premultiplied, so they are weighted by its alpha here. Adding 127
  // before dividing rounds to nearest. Alpha 0 gives back d and alpha 255 gives back s exactly, so
  // blending can be compared with skipping or copying such pixels.
  static uint32_t Over(uint32_t s, uint32_t d) {
    uint32_t a = Channel(s, 24), inv = 255 - a;
    // The alpha channel goes through the same formula with 255 as its source value: alpha 128 over
    // a transparent pixel gives (255 * 128 + 127) / 255 = 128.
    auto mix = [&](uint32_t sc, uint32_t dc) { return (sc * a + dc * inv + 127) / 255; };
    return mix(255, Channel(d, 24)) << 24 | mix(Channel(s, 16), Channel(d, 16)) << 16 |
           mix(Channel(s, 8), Channel(d, 8)) << 8 | mix(Channel(s, 0), Channel(d, 0));
  }

  // Rows are stepped in bytes by the pitch, which may exceed 4 * width, and only then indexed as
  // pixels. Nothing checks the range, so x and y must lie inside the surface.
  static uint32_t& At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
  }

  // Draws `from` of src into `to` of dst. Unequal sizes scale the picture, and `opaque` stores the
  // tinted pixel with its own alpha instead of blending it.
  static void Copy(SDL_Surface* dst, const SDL_Rect& clip, SDL_Surface* src, const SDL_Rect& from,
                   const SDL_Rect& to, int flip, SDL_Color tint, bool opaque) {
    // The loops cover the intersection of the surface, the clip and the target, so an empty
    // intersection draws nothing and negative targets need no special case.
    for (int y = std::max({0, clip.y, to.y}); y < std::min({dst->h, clip.y + clip.h, to.y + to.h}); ++y)
      for (int x = std::max({0, clip.x, to.x}); x < std::min({dst->w, clip.x + clip.w, to.x + to.w}); ++x) {
        // The position is taken within the whole target, not its visible part, so clipping never
        // shifts the sampling. With to.x = -6, the first visible column is i = 6; mirrored in a
        // target 40 wide it becomes 33.
        int i = x - to.x, j = y - to.y;
        if (flip & SDL_FLIP_HORIZONTAL) i = to.w - 1 - i;
        if (flip & SDL_FLIP_VERTICAL) j = to.h - 1 - j;
        // The centre of pixel i lies at (i + 0.5) / to.w of the width; doubling both sides keeps
        // this in integers. For 61 columns shown in 29, i = 0 reads column 61 / 58 = 1 and i = 28
        // reads 57 * 61 / 58 = 59. At equal sizes it reduces to i. The long long factor keeps the
        // product from overflowing an int.
        int sx = std::clamp(static_cast<int>((2LL * i + 1) * from.w / (2 * to.w)), 0, from.w - 1);
        int sy = std::clamp(static_cast<int>((2LL * j + 1) * from.h / (2 * to.h)), 0, from.h - 1);
        uint32_t p = Tint(At(src, from.x + sx, from.y + sy), tint);
        uint32_t& d = At(dst, x, y);
        d = opaque ? p : Over(p, d);
      }
  }

  // Blends even when the colour is opaque, since Over then yields the colour itself; alpha 0
  // leaves the target as it was.
  static void Fill(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color c) {
    uint32_t color = static_cast<uint32_t>(c.a) << 24 | c.r << 16 | c.g << 8 | c.b;
    for (int y = std::max({0, clip.y, rect.y}); y < std::min({dst->h, clip.y + clip.h, rect.y + rect.h}); ++y)
      for (int x = std::max({0, clip.x, rect.x}); x < std::min({dst->w, clip.x + clip.w, rect.x + rect.w});
           ++x)
        At(dst, x, y) = Over(color, At(dst, x, y));
  }
};

// The caller owns the surface and releases it with SDL_FreeSurface.
SDL_Surface* NewSurface(int w, int h) {
  return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

// A picture whose rows mix what the runs must tell apart: long transparent and opaque stretches,
// antialiased edges (alpha 1, 254, 128), one-pixel holes in opaque stretches, opaque specks in
// transparent ones, and rows of noise.
SDL_Surface* TrickyPicture(int w, int h, uint32_t seed) {
  SDL_Surface* s = NewSurface(w, h);
  std::mt19937 rng(seed);
  auto colour = [&] { return static_cast<uint32_t>(rng()) & 0x00ffffffu; };
  const uint32_t alphas[] = {0, 1, 2, 127, 128, 200, 253, 254, 255};
  for (int y = 0; y < h; ++y) {
    // The inner loop advances x, so a stretch that would pass the right edge is cut there.
    for (int x = 0; x < w;) {
      // Every third row short pieces of anything; the others long stretches with edges between.
      int kind = static_cast<int>(rng() % 10), len = 1 + static_cast<int>(rng() % 60);
      if (y % 3 == 0)
        kind = 9, len = 1 + static_cast<int>(rng() % 5);
      else if (kind >= 6)
        len = 1 + static_cast<int>(rng() % 3);
      for (int k = 0; k < len && x < w; ++k, ++x) {
        // Kinds 0 to 2 are transparent stretches and 3 to 5 opaque ones; from 6 up, each pixel
        // draws its own alpha from the table.
        uint32_t a = kind < 3 ? 0 : kind < 6 ? 255 : alphas[rng() % std::size(alphas)];
        if (kind >= 3 && kind < 6 && rng() % 60 == 0) a = 254;  // a hole in an opaque stretch
        if (kind < 3 && rng() % 60 == 0) a = 1;                 // a speck in a transparent one
        // Transparent pixels keep a random colour too, so a blend that let it through would show
        // up in the comparison.
        BlitReference::At(s, x, y) = a << 24 | colour();
      }
    }
  }
  return s;
}

// The noise includes the alpha channel, so blending is checked over backgrounds that are
// themselves translucent.
SDL_Surface* NoiseSurface(int w, int h, uint32_t seed) {
  SDL_Surface* s = NewSurface(w, h);
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) BlitReference::At(s, x, y) = static_cast<uint32_t>(rng());
  // SDL sets surfaces with an alpha channel to blend by default. Without this, resetting a target
  // would mix the noise with the previous case's result.
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);  // blitted as it is to start each case
  return s;
}

// Keeps the colours and raises alpha to 255, so the opaque variants draw the same picture without
// its transparency.
SDL_Surface* OpaqueCopy(SDL_Surface* s) {
  SDL_Surface* o = NewSurface(s->w, s->h);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) BlitReference::At(o, x, y) = BlitReference::At(s, x, y) | 0xff000000u;
  return o;
}

// The first pixel where two surfaces differ, or "" when they match.
std::string FirstDifference(SDL_Surface* a, SDL_Surface* b) {
  // Scans by the size of a, row by row, so b must be at least as large.
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x)
      if (BlitReference::At(a, x, y) != BlitReference::At(b, x, y)) {
        char text[96];
        std::snprintf(text, sizeof text, "pixel %d,%d is %08x, expected %08x", x, y,
                      BlitReference::At(a, x, y), BlitReference::At(b, x, y));
        return text;
      }
  return "";
}

// A machine whose best path is Avx2 tests all three, so the slower paths are covered there as
// well; one whose best is Sse2 tests two.
std::vector<soft::BlendPath> PathsHere() {
  std::vector<soft::BlendPath> paths{soft::BlendPath::Plain};
  if (soft::BestBlendPath() != soft::BlendPath::Plain) paths.push_back(soft::BlendPath::Sse2);
  if (soft::BestBlendPath() == soft::BlendPath::Avx2) paths.push_back(soft::BlendPath::Avx2);
  return paths;
}

const char* PathName(soft::BlendPath p) {
  return p == soft::BlendPath::Plain ? "plain" : p == soft::BlendPath::Sse2 ? "sse2" : "avx2";
}

class SoftBlitTest : public ::testing::Test {
 protected:
  void TearDown() override { soft::UseBlendPath(soft::BestBlendPath()); }
};

// `from` is in picture coordinates, `to` and `clip` in those of the target. `flip` holds SDL_FLIP
// bits, which may be combined.
struct CopyCase {
  const char* name;
  SDL_Rect from, to, clip;
  int flip;
  SDL_Color tint;
};

TEST_F(SoftBlitTest, CopiesMatchThePlainReferenceOnEveryPath) {
  // The surfaces drawn into are 80 x 60, so a target such as {-13, -9, 102, 74} sticks out on all
  // four sides.
  constexpr int kW = 61, kH = 37;  // the picture; widths below are rarely a multiple of 4 or 8
  constexpr SDL_Color kWhite{255, 255, 255, 255};
  const SDL_Rect all{0, 0, 80, 60};
  const CopyCase cases[] = {
      {"whole picture", {0, 0, kW, kH}, {5, 7, kW, kH}, all, 0, kWhite},
      {"part of it", {9, 3, 23, 30}, {40, 1, 23, 30}, all, 0, kWhite},
      {"one column", {17, 0, 1, kH}, {3, 3, 1, kH}, all, 0, kWhite},
      {"one row, 13 wide", {20, 11, 13, 1}, {0, 59, 13, 1}, all, 0, kWhite},
      {"clipped left and right through runs", {0, 0, kW, kH}, {5, 7, kW, kH}, {11, 0, 37, 60}, 0, kWhite},
      {"clipped top and bottom", {0, 0, kW, kH}, {5, 7, kW, kH}, {0, 12, 80, 9}, 0, kWhite},
      {"clipped to one pixel", {0, 0, kW, kH}, {5, 7, kW, kH}, {30, 20, 1, 1}, 0, kWhite},
      {"hanging off every edge", {0, 0, kW, kH}, {-13, -9, kW * 2 - 20, kH * 2}, all, 0, kWhite},
      {"off the left and top, unscaled", {0, 0, kW, kH}, {-17, -5, kW, kH}, all, 0, kWhite},
      {"off the right and bottom, unscaled", {0, 0, kW, kH}, {50, 40, kW, kH}, all, 0, kWhite},
      {"mirrored across", {0, 0, kW, kH}, {5, 7, kW, kH}, all, SDL_FLIP_HORIZONTAL, kWhite},
      {"mirrored across, clipped",
       {3, 2, 40, 30},
       {-6, 7, 40, 30},
       {0, 0, 27, 60},
       SDL_FLIP_HORIZONTAL,
       kWhite},
      {"mirrored up and down", {0, 0, kW, kH}, {5, 7, kW, kH}, {0, 10, 80, 20}, SDL_FLIP_VERTICAL, kWhite},
      {"mirrored both ways",
       {4, 4, 33, 21},
       {30, 30, 33, 21},
       all,
       SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL,
       kWhite},
      {"scaled up", {0, 0, 20, 15}, {0, 0, 79, 59}, all, 0, kWhite},
      {"scaled down", {0, 0, kW, kH}, {3, 3, 29, 17}, all, 0, kWhite},
      {"scaled, mirrored, clipped",
       {0, 0, kW, kH},
       {-5, 2, 70, 50},
       {8, 4, 51, 33},
       SDL_FLIP_HORIZONTAL,
       kWhite},
      {"tinted", {0, 0, kW, kH}, {5, 7, kW, kH}, all, 0, {255, 128, 0, 255}},
      {"translucent", {0, 0, kW, kH}, {5, 7, kW, kH}, all, 0, {255, 255, 255, 128}},
      {"barely visible", {0, 0, kW, kH}, {5, 7, kW, kH}, all, 0, {255, 255, 255, 1}},
      {"tinted, translucent, mirrored, clipped",
       {2, 1, 50, 33},
       {-3, 20, 50, 33},
       {4, 0, 41, 45},
       SDL_FLIP_HORIZONTAL,
       {40, 200, 255, 200}},
      {"tinted and scaled", {0, 0, kW, kH}, {0, 0, 77, 23}, all, 0, {128, 255, 64, 254}},
      {"fully transparent tint", {0, 0, kW, kH}, {5, 7, kW, kH}, all, 0, {255, 255, 255, 0}},
  };
  SDL_Surface* tricky = TrickyPicture(kW, kH, 7);
  SDL_Surface* solid = OpaqueCopy(tricky);
  SDL_Surface* background = NoiseSurface(80, 60, 11);
  // Runs hold positions in one particular picture, so each set is built after its picture is
  // finished and is passed only together with it.
  const soft::PixelRuns trickyRuns(tricky);
  const soft::PixelRuns solidRuns(solid);
  int copiedRuns = 0, skippedGaps = 0;
  for (int y = 0; y < kH; ++y)
    for (const soft::PixelRuns::Run* r = trickyRuns.begin(y); r != trickyRuns.end(y); ++r) {
      copiedRuns += r->solid;
      // Counts gaps between neighbouring runs only; the first run of a row has no predecessor, so
      // r[-1] is read only after that check.
      skippedGaps += r != trickyRuns.begin(y) && r[-1].x1 < r->x0;
    }
  // Without both kinds of stretch the variants with runs could pass without exercising the copying
  // and skipping they are here for.
  ASSERT_GT(copiedRuns, 3) << "the picture has opaque runs to copy";
  ASSERT_GT(skippedGaps, 3) << "and transparent gaps to skip";
  SDL_Surface* expected = NewSurface(80, 60);
  SDL_Surface* got = NewSurface(80, 60);
  for (soft::BlendPath path : PathsHere()) {
    soft::UseBlendPath(path);
    for (const CopyCase& c : cases) {
      for (int variant = 0; variant < 4; ++variant) {
        // Blended with and without the runs; an opaque picture blended by its runs, and copied.
        SDL_Surface* src = variant < 2 ? tricky : solid;
        const soft::PixelRuns* runs = variant == 1 ? &trickyRuns : variant == 2 ? &solidRuns : nullptr;
        // A plain copy is right only while the tint leaves alpha at 255. With a translucent tint,
        // variant 3 blends the solid picture without runs instead.
        const bool opaque = variant == 3 && c.tint.a == 255;
        // The reset covers the whole surface, so nothing drawn by an earlier case or path remains.
        SDL_BlitSurface(background, nullptr, expected, nullptr);
        SDL_BlitSurface(background, nullptr, got, nullptr);
        BlitReference::Copy(expected, c.clip, src, c.from, c.to, c.flip, c.tint, opaque);
        soft::CopyRect(got, c.clip, src, c.from, c.to, c.flip, c.tint, opaque, runs);
        // The whole surface is compared, not just the target, so a write outside the clip fails
        // too.
        EXPECT_EQ(FirstDifference(got, expected), "")
            << c.name << ", variant " << variant << ", " << PathName(path) << " path";
      }
    }
  }
  for (SDL_Surface* s : {tricky, solid, background, expected, got}) SDL_FreeSurface(s);
}

TEST_F(SoftBlitTest, EveryAlphaOverEveryBackgroundMatchesTheReference) {
  // Every source alpha with several colours, over noise: all 256 alphas in one row of 256 * 3 + 5
  // pixels, so the vector loops and their tails all see each of them.
  constexpr int kW = 256 * 3 + 5, kH = 4;
  SDL_Surface* src = NewSurface(kW, kH);
  std::mt19937 rng(3);
  // Since 256 is a multiple of 8, an alpha keeps its position modulo 8 along a row; the shift of
  // 77 per row moves it to another. The last five pixels hold alphas 0 to 4 in row 0 and 77 to 81
  // in row 1.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      BlitReference::At(src, x, y) = static_cast<uint32_t>((x + y * 77) % 256) << 24 | (rng() & 0x00ffffffu);
  SDL_Surface* background = NoiseSurface(kW, kH, 5);
  SDL_Surface* expected = NewSurface(kW, kH);
  SDL_Surface* got = NewSurface(kW, kH);
  const SDL_Rect all{0, 0, kW, kH};
  for (soft::BlendPath path : PathsHere()) {
    soft::UseBlendPath(path);
    SDL_BlitSurface(background, nullptr, expected, nullptr);
    SDL_BlitSurface(background, nullptr, got, nullptr);
    BlitReference::Copy(expected, all, src, all, all, 0, {255, 255, 255, 255}, false);
    soft::CopyRect(got, all, src, all, all, 0, {255, 255, 255, 255}, false);
    EXPECT_EQ(FirstDifference(got, expected), "") << PathName(path) << " path";
  }
  for (SDL_Surface* s : {src, background, expected, got}) SDL_FreeSurface(s);
}

TEST_F(SoftBlitTest, TranslucentFillsMatchTheReference) {
  struct FillCase {
    SDL_Rect rect, clip;
    SDL_Color color;
  };
  const SDL_Rect all{0, 0, 70, 40};
  const FillCase cases[] = {
      {{0, 0, 70, 40}, all, {11, 6, 32, 184}},              // a dimming layer
      {{3, 5, 13, 9}, all, {255, 0, 128, 1}},               // alpha 1, 13 wide
      {{-4, -4, 30, 30}, all, {0, 255, 0, 254}},            // off the top-left corner
      {{50, 30, 40, 40}, all, {90, 90, 90, 128}},           // off the bottom-right one
      {{0, 0, 70, 40}, {7, 3, 1, 30}, {200, 100, 50, 77}},  // one column of a clip
      {{0, 0, 70, 40}, all, {1, 2, 3, 0}},                  // fully transparent: nothing
      {{10, 10, 9, 7}, all, {250, 251, 252, 255}},          // opaque
  };
  SDL_Surface* background = NoiseSurface(70, 40, 9);
  SDL_Surface* expected = NewSurface(70, 40);
  SDL_Surface* got = NewSurface(70, 40);
  for (soft::BlendPath path : PathsHere()) {
    soft::UseBlendPath(path);
    for (const FillCase& c : cases) {
      SDL_BlitSurface(background, nullptr, expected, nullptr);
      SDL_BlitSurface(background, nullptr, got, nullptr);
      BlitReference::Fill(expected, c.clip, c.rect, c.color);
      soft::FillRect(got, c.clip, c.rect, c.color);
      // The alpha is cast to int for the message because a Uint8 would print as a character.
      EXPECT_EQ(FirstDifference(got, expected), "")
          << "fill " << c.rect.x << "," << c.rect.y << " " << c.rect.w << "x" << c.rect.h << " alpha "
          << int(c.color.a) << ", " << PathName(path) << " path";
    }
  }
  for (SDL_Surface* s : {background, expected, got}) SDL_FreeSurface(s);
}

TEST_F(SoftBlitTest, RunsSkipTransparencyAndCopyOpaqueStretches) {
  // A row of 40 transparent, 40 opaque, 3 transparent, 20 half, 40 transparent pixels.
  SDL_Surface* s = NewSurface(143, 2);
  for (int x = 0; x < 143; ++x) {
    uint32_t a = x < 40 ? 0 : x < 80 ? 255 : x < 83 ? 0 : x < 103 ? 128 : 0;
    // The transparent pixels carry a colour as well, so the runs have to be told apart by alpha
    // and not by a pixel being zero.
    BlitReference::At(s, x, 0) = a << 24 | 0x123456;
    BlitReference::At(s, x, 1) = 0;
  }
  const soft::PixelRuns runs(s);
  // Stops here if the count is off, since the checks below index both runs. The 40 transparent
  // pixels at either end make no run of their own.
  ASSERT_EQ(runs.end(0) - runs.begin(0), 2);
  EXPECT_EQ(runs.begin(0)[0].x0, 40u);
  EXPECT_EQ(runs.begin(0)[0].x1, 80u);
  EXPECT_TRUE(runs.begin(0)[0].solid);
  // x1 is one past the last pixel, so the runs meet at 80: the three transparent pixels at 80 to
  // 82 join the half-transparent ones up to 103, and the joined run cannot be solid.
  EXPECT_EQ(runs.begin(0)[1].x0, 80u) << "a short gap is blended with what follows it";
  EXPECT_EQ(runs.begin(0)[1].x1, 103u);
  EXPECT_FALSE(runs.begin(0)[1].solid);
  EXPECT_EQ(runs.begin(1), runs.end(1)) << "a transparent row has nothing to draw";
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace engine::testing
