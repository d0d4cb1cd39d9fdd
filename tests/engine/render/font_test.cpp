#include "engine/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/offscreen_fixture.h"
#include "engine/ui/text.h"

namespace engine::testing {
namespace {

class FontFacesTest : public OffscreenTest {
 protected:
  // Measures a character at every size from 12 to 70 pixels, bold and regular in turn: far more
  // sizes than faces, so each face is set again and again.
  static void UseManySizes() {
    for (int size = 12; size <= 70; size += 2) {
      Font* f = Fonts::Get(size, size % 4 == 0);
      ASSERT_NE(f, nullptr) << "needs fonts-wqy-microhei";
      EXPECT_GT(f->Advance(U'关' + size), 0);
      EXPECT_LE(Fonts::openFaces(), Fonts::kMaxOpenFaces) << size;
    }
  }
  // The pixels of the last off-screen frame.
  std::vector<uint32_t> Frame() {
    SDL_Surface* s = renderer().DrawOffscreen();
    std::vector<uint32_t> out(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
      std::memcpy(out.data() + static_cast<size_t>(y) * s->w,
                  static_cast<const Uint8*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
    return out;
  }
  // True when two SDL_ttf renderings have the same size and pixels.
  static bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y)
      if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                      static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                      static_cast<size_t>(a->w) * 4) != 0)
        return false;
    return true;
  }
};

TEST_F(FontFacesTest, ManySizesKeepFewFacesOpenAndALabelLooksTheSameAfterItsFaceWasTaken) {
  Text* label = Place(canvas, "Label", {20, 600, 680, 200})->AddComponent<Text>();
  label->text = "开始游戏 <b>Play 42</b>";
  label->fontSize = 40;
  const std::vector<uint32_t> before = Frame();

  UseManySizes();
  EXPECT_EQ(Fonts::openFaces(), Fonts::kMaxOpenFaces);
  // The label's raster made again after its sizes' faces were set to others.
  label->text = "其他";
  Frame();
  label->text = "开始游戏 <b>Play 42</b>";
  UseManySizes();
  const uint64_t changes = Fonts::faceChanges();
  const uint64_t rasters = Text::rasterisations();
  EXPECT_EQ(Frame(), before);
  EXPECT_GT(Text::rasterisations(), rasters);
  EXPECT_GT(Fonts::faceChanges(), changes) << "a face was set to the label's size again";
}

// A face set to a size and weight draws what a face opened at that size and weight draws.
TEST_F(FontFacesTest, AFaceSetAgainDrawsAsOneOpenedAtThatSize) {
  const char* text = "请勾选同意隐私政策 Agree 1234";
  ASSERT_NE(Fonts::Get(36, false), nullptr) << "needs fonts-wqy-microhei";  // starts SDL2_ttf
  for (bool bold : {false, true}) {
    TTF_Font* fresh = TTF_OpenFontIndex(Fonts::path().c_str(), 36, 0);
    ASSERT_NE(fresh, nullptr) << "needs fonts-wqy-microhei";
    TTF_SetFontKerning(fresh, 0);
    TTF_SetFontHinting(fresh, TTF_HINTING_LIGHT);
    TTF_SetFontStyle(fresh, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    UseManySizes();
    Font* f = Fonts::Get(36, bold);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ascent(), TTF_FontAscent(fresh));
    EXPECT_EQ(f->lineSkip(), TTF_FontLineSkip(fresh));
    SDL_Surface* ours = TTF_RenderUTF8_Blended(f->ttf(), text, SDL_Color{255, 255, 255, 255});
    SDL_Surface* theirs = TTF_RenderUTF8_Blended(fresh, text, SDL_Color{255, 255, 255, 255});
    EXPECT_TRUE(SamePixels(ours, theirs)) << (bold ? "bold" : "regular");
    SDL_FreeSurface(ours);
    SDL_FreeSurface(theirs);
    TTF_CloseFont(fresh);
  }
}

}  // namespace
}  // namespace engine::testing
