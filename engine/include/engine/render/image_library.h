// SDL2_image, mapped the first time a picture is decoded: a start that draws nothing (headless,
// scripts, tests) never loads it nor the half-dozen codec libraries it brings.
#pragma once

#include <optional>

struct SDL_Surface;
struct SDL_RWops;

namespace engine {

/// The library's functions the engine calls.
struct ImageLibrary {
  /// Decodes a PNG or JPEG (any format the library knows); closes `src` when `closeSource` is 1.
  SDL_Surface* (*Load_RW)(SDL_RWops* src, int closeSource) = nullptr;
  /// Rasterises an SVG to fit `width` x `height` keeping its proportions (0 x 0: its own size).
  SDL_Surface* (*LoadSizedSVG_RW)(SDL_RWops* src, int width, int height) = nullptr;

  /// The system's SDL2_image, opened on first use; null (logged once) when it is missing or
  /// lacks a function, and every picture then fails as an unreadable one.
  static const ImageLibrary* Get();
  /// Opens the library `soname` and binds the functions; empty, with one log line, when it
  /// cannot be opened or lacks one.
  static std::optional<ImageLibrary> Open(const char* soname);
};

}  // namespace engine
