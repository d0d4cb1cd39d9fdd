/*
 * Tests the released sun against the screen's side edges, and applies the same test in CheckLevel
 * to its start position.
 */
#include "levels/minigames/Game3.h"

#include "engine/core/registry.h"
#include "levels/ScreenEdge.h"

void Game3::CheckWin() {
  if (HasResult()) return;
  if (engine::Node* sun = rectTransSun.get(); sun && ReachesScreenEdge(sun, kEdge)) ShowWin(node(), 1.0f);
}

bool Game3::CheckLevel(std::string& why) const {
  const engine::Node* sun = rectTransSun.get();
  if (!sun) {
    why = "rectTransSun not set";
    return false;
  }
  // A sun already at the edge would win on its first release, without being dragged away.
  if (ReachesScreenEdge(sun, kEdge)) {
    why = "the sun starts at the screen's edge";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game3) {
  r.Base<GameBase>().Field("rectTransSun", &Game3::rectTransSun).Method("CheckWin", &Game3::CheckWin);
}
