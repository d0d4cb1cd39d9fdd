// Drawing straight into a 32-bit ARGB surface, for the off-screen frame: filled and textured
// rectangles (nearest sampling, tint, straight-alpha blending with the software renderer's
// arithmetic), in loops the compiler vectorises. Many times faster than SDL's generic blitters.
#pragma once

#include <SDL.h>

namespace engine::soft {

/// Fills the part of `rect` inside `clip` with `color`, blended unless it is opaque.
void FillRect(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color color);

/// Copies `srcRect` of `src` onto `dstRect` of `dst` (scaled by nearest sampling, mirrored by
/// `flip`: SDL_FLIP_HORIZONTAL / SDL_FLIP_VERTICAL bits), tinted by `tint`, within `clip`; blended
/// unless `opaque` (every source pixel and the tint fully opaque).
void CopyRect(SDL_Surface* dst, const SDL_Rect& clip, SDL_Surface* src, const SDL_Rect& srcRect,
              const SDL_Rect& dstRect, int flip, SDL_Color tint, bool opaque);

}  // namespace engine::soft
