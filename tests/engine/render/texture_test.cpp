#include "engine/render/texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/soft_blit.h"

namespace engine::testing {
namespace {

// A `w` x `h` picture, opaque white but for the texels given with their alpha.
SDL_Surface* MakeTexturePicture(int w, int h, const std::vector<std::pair<PixelBox, int>>& alphas) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xffffffff);
  for (const auto& [box, alpha] : alphas)
    for (int y = box.y0; y < box.y1; ++y)
      for (int x = box.x0; x < box.x1; ++x)
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
            static_cast<uint32_t>(alpha) << 24 | 0xffffff;
  return s;
}

// The opaque inside of a picture is wholly opaque, and as large as the picture less what is not.
TEST(TextureTest, OpaqueBoxIsTheOpaqueInsideAroundTheCentre) {
  struct Case {
    const char* what;
    std::vector<std::pair<PixelBox, int>> alphas;
    PixelBox expected;
  } cases[] = {
      {"opaque", {}, {0, 0, 20, 16}},
      {"anti-aliased last row", {{{0, 15, 20, 16}, 200}}, {0, 0, 20, 15}},
      {"anti-aliased right column", {{{19, 0, 20, 16}, 90}}, {0, 0, 19, 16}},
      {"a hole inside, off the centre", {{{14, 12, 16, 14}, 0}}, {0, 0, 20, 12}},
      {"transparent centre", {{{9, 7, 11, 9}, 0}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Texture t(MakeTexturePicture(20, 16, c.alphas));
    EXPECT_EQ(t.opaque(), c.alphas.empty());
    EXPECT_EQ(t.opaqueBox(), c.expected);
  }
}

// Drawn at any size and mirrored, the pixels said to show the opaque inside are exactly those
// the blit fills from it.
TEST(TextureTest, OpaqueInIsWhereTheBlitShowsTheOpaqueInside) {
  // Opaque but for a partly transparent right column and last row and a transparent corner.
  Texture t(MakeTexturePicture(9, 7, {{{8, 0, 9, 7}, 128}, {{0, 6, 9, 7}, 128}, {{0, 0, 1, 1}, 0}}));
  const PixelBox inside = t.opaqueBox();
  ASSERT_EQ(inside, (PixelBox{0, 1, 8, 6}));
  // The inside alone, opaque in a transparent picture of the same size.
  SDL_Surface* mask = MakeTexturePicture(9, 7, {{{0, 0, 9, 7}, 0}});
  const SDL_Rect insideRect{inside.x0, inside.y0, inside.x1 - inside.x0, inside.y1 - inside.y0};
  SDL_FillRect(mask, &insideRect, 0xffffffff);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  const std::pair<int, int> sizes[] = {{9, 7}, {20, 15}, {5, 4}, {13, 7}, {9, 30}, {3, 2}, {1, 1}};
  const int flips[] = {0, SDL_FLIP_HORIZONTAL, SDL_FLIP_VERTICAL, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL};
  for (auto [w, h] : sizes)
    for (int flip : flips) {
      SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + " flip " + std::to_string(flip));
      const PixelBox at{3, 5, 3 + w, 5 + h};
      SDL_FillRect(out, nullptr, 0);
      soft::CopyRect(out, {0, 0, 64, 64}, mask, {0, 0, 9, 7}, {at.x0, at.y0, w, h}, flip,
                     {255, 255, 255, 255}, false);
      PixelBox filled;
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
          if ((reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch)[x] >> 24) ==
              255)
            filled = filled.Union({x, y, x + 1, y + 1});
      EXPECT_EQ(t.OpaqueIn(at, flip), filled);
    }
  SDL_FreeSurface(out);
  SDL_FreeSurface(mask);
}

}  // namespace
}  // namespace engine::testing
