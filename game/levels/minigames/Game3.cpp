#include "levels/minigames/Game3.h"

#include <cmath>

#include "engine/core/registry.h"

bool Game3::AtScreenEdge(const engine::Node* sun) {
  // A finger cannot leave the screen, so the sun counts as gone once its side reaches the edge
  // (|x| = 360), wherever it was held.
  const float halfWidth = sun->Size().x * std::fabs(sun->LocalScale().x) / 2;
  return std::fabs(sun->LocalPosition().x) + halfWidth >= kEdge;
}

void Game3::CheckWin() {
  if (HasResult()) return;
  if (engine::Node* sun = rectTransSun.get(); sun && AtScreenEdge(sun)) ShowWin(node(), 1.0f);
}

bool Game3::CheckLevel(std::string& why) const {
  const engine::Node* sun = rectTransSun.get();
  if (!sun) {
    why = "rectTransSun not set";
    return false;
  }
  if (AtScreenEdge(sun)) {
    why = "the sun starts at the screen's edge";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game3) {
  r.Base<GameBase>().Field("rectTransSun", &Game3::rectTransSun).Method("CheckWin", &Game3::CheckWin);
}
