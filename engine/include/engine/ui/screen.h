// Screen space: reference pixels of the 720 x 1280 portrait screen, origin at the bottom-left, y up.
// World space: origin at the screen centre, y up, 1 unit = 100 reference pixels.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Node;

constexpr float kReferenceWidth = 720;
constexpr float kReferenceHeight = 1280;
constexpr float kPixelsPerUnit = 100;

/// World point to screen reference pixels (z is dropped).
inline Vec2 WorldToScreen(Vec3 w) {
  return {w.x * kPixelsPerUnit + kReferenceWidth / 2, w.y * kPixelsPerUnit + kReferenceHeight / 2};
}
/// Screen reference pixels to a world point at z = 0.
inline Vec3 ScreenToWorld(Vec2 s) {
  return {(s.x - kReferenceWidth / 2) / kPixelsPerUnit, (s.y - kReferenceHeight / 2) / kPixelsPerUnit, 0};
}
/// Screen point to the node's local rectangle space; false when the node's plane is seen edge-on
/// (zero scale) so no local point corresponds.
bool ScreenPointToLocalPoint(const Node* node, Vec2 screen, Vec2& local);
/// The world point under a screen point on the plane of the node's rectangle; false when no local
/// point corresponds (see ScreenPointToLocalPoint).
bool ScreenPointToWorldPointInRectangle(const Node* node, Vec2 screen, Vec3& world);
/// True when the screen point falls inside the node's rectangle.
bool RectangleContainsScreenPoint(const Node* node, Vec2 screen);

}  // namespace engine
