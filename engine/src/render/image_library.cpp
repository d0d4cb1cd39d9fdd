/*
 * Loads SDL2_image at run time and offers its picture loaders as typed function pointers, or null
 * if the library or one of the functions is missing.
 */
#include "engine/render/image_library.h"

#include <SDL_image.h>

#include <type_traits>

#include "../services/shared_library.h"
#include "engine/core/log.h"

namespace engine {

// The functions are bound by name, so their types are checked against the SDL_image header here.
static_assert(std::is_same_v<decltype(ImageLibrary::Load_RW), decltype(&IMG_Load_RW)>);
static_assert(std::is_same_v<decltype(ImageLibrary::LoadSizedSVG_RW), decltype(&IMG_LoadSizedSVG_RW)>);

std::optional<ImageLibrary> ImageLibrary::Open(const char* soname) {
  SharedLibrary lib(soname);
  if (!lib.opened()) {
    Log::Error("picture library unavailable:", lib.error());
    return std::nullopt;
  }
  ImageLibrary api;
  lib.Bind(api.Load_RW, "IMG_Load_RW");
  lib.Bind(api.LoadSizedSVG_RW, "IMG_LoadSizedSVG_RW");
  if (!lib.complete()) {
    Log::Error("picture library incomplete:", soname);
    return std::nullopt;
  }
  return api;
}

const ImageLibrary* ImageLibrary::Get() {
  // Opened on the first call and remembered, so a failure is not retried.
  static const std::optional<ImageLibrary> api = Open("libSDL2_image-2.0.so.0");
  return api ? &*api : nullptr;
}

}  // namespace engine
