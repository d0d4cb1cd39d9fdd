/*
 * Tests a dragged piece against both sides alike: local x -300 with scaled width 200 reaches 400.
 */
#include "levels/ScreenEdge.h"

#include <cmath>

#include "engine/core/node.h"

bool ReachesScreenEdge(const engine::Node* piece, float edgeX) {
  if (!piece) return false;
  const float halfWidth = piece->Size().x * std::fabs(piece->LocalScale().x) / 2;
  return std::fabs(piece->LocalPosition().x) + halfWidth >= edgeX;
}
