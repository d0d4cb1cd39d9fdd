/*
 * Opens SDL2_image at run time: a missing library gives an empty result and one log line, while
 * the system's decodes an SVG and returns null for bytes that are no picture.
 */
#include "engine/render/image_library.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"
#include "engine/render/offscreen_fixture.h"

namespace engine::testing {
namespace {

TEST(ImageLibraryTest, AMissingLibraryIsOneLogLineAndNoFunctions) {
  size_t mark = Log::Count();
  EXPECT_FALSE(ImageLibrary::Open("libSDL2_image-missing.so.0").has_value());
  auto lines = Log::Since(mark);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("picture library unavailable:"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("libSDL2_image-missing.so.0"), std::string::npos) << lines[0];
}

TEST(ImageLibraryTest, TheSystemLibraryDecodesPictures) {
  const ImageLibrary* library = ImageLibrary::Get();
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(ImageLibrary::Get(), library) << "opened once";
  const std::string svg = SolidSvg(30, 20, "#00ff00");
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  // The picture keeps its proportions within the 60x60 box: the smaller of 60/30 and 60/20 is 2,
  // so 30x20 becomes 60x40.
  SDL_Surface* fitted = library->LoadSizedSVG_RW(rw, 60, 60);
  SDL_RWclose(rw);
  ASSERT_NE(fitted, nullptr);
  EXPECT_EQ(fitted->w, 60);
  EXPECT_EQ(fitted->h, 40);
  SDL_FreeSurface(fitted);
  // The final 1 makes the loader close the stream, even on failure.
  EXPECT_EQ(library->Load_RW(SDL_RWFromConstMem("not a picture", 13), 1), nullptr);
}

}  // namespace
}  // namespace engine::testing
