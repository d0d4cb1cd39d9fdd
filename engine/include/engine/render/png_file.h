// Writing a 32-bit picture as a lossless PNG file, with the fast deflate setting (screenshots are
// written often and read rarely), checking every write so a full disk is reported.
#pragma once

#include <string>

struct SDL_Surface;

namespace engine {

/// Writes `surface` (ARGB8888) to `path` as an RGBA PNG; false with the reason in `error` when the
/// picture cannot be encoded or the file not written completely (a partial file is removed).
bool WritePngFile(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace engine
