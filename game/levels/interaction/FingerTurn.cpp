/*
 * Converts the finger to a vector from the element's centre and returns the signed angle from the
 * stored one; applying the turn is left to the caller.
 */
#include "levels/interaction/FingerTurn.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/screen.h"

float FingerTurn::Step(const engine::Node* element, engine::Vec2 screen) {
  engine::Vec3 world;
  if (!element || !engine::ScreenPointToWorldPointInRectangle(element, screen, world)) return 0;
  const engine::Vec3 centre = element->WorldPosition();
  const engine::Vec2 v{world.x - centre.x, world.y - centre.y};
  // On the centre the finger has no direction: skip the step rather than lose the vector.
  if (std::fabs(v.x) < 1e-6f && std::fabs(v.y) < 1e-6f) return 0;
  if (isFirstClick) {
    NowPos = v;
    isFirstClick = false;
  }
  const float c = engine::Vec2::Cross(v, NowPos);
  // A zero cross product keeps the former direction, so an exact half turn continues the way the
  // finger was going.
  if (c != 0) isClockwise = c > 0;
  float turn = 0;
  if (v.x != NowPos.x || v.y != NowPos.y) {
    const float a = engine::Vec2::Angle(NowPos, v);
    turn = isClockwise ? -a : a;
  }
  NowPos = v;
  return turn;
}
