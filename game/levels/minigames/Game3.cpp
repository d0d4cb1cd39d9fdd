#include "levels/minigames/Game3.h"

#include <cmath>

#include "engine/core/registry.h"

bool Game3::OffScreen(const engine::Node* sun) {
  const float x = sun->LocalPosition().x;
  return x < -kEdge || x > kEdge;
}

void Game3::CheckWin() {
  if (HasResult()) return;
  if (engine::Node* sun = rectTransSun.get(); sun && OffScreen(sun)) ShowWin(node(), 1.0f);
}

bool Game3::CheckLevel(std::string& why) const {
  const engine::Node* sun = rectTransSun.get();
  if (!sun) {
    why = "rectTransSun not set";
    return false;
  }
  if (OffScreen(sun)) {
    why = "the sun starts off the screen";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game3) {
  r.Base<GameBase>().Field("rectTransSun", &Game3::rectTransSun).Method("CheckWin", &Game3::CheckWin);
}
