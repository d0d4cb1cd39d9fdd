/*
 * Tests the sun's position when CheckWin is called and, past the edge, swaps the squint for the
 * open eyes and wins.
 */
#include "levels/minigames/Game47.h"

#include "engine/core/registry.h"
#include "levels/ScreenEdge.h"

void Game47::CheckWin() {
  engine::Node* sun = objSun.get();
  // Short of the edge nothing happens and no error is shown, so the sun can be dragged again.
  if (HasResult() || !sun || !ReachesScreenEdge(sun, kEdge)) return;
  sun->SetActive(false);
  if (engine::Node* n = objCloseEye.get()) n->SetActive(false);
  if (engine::Node* n = objOpenEye.get()) n->SetActive(true);
  ShowWin(node(), 1.0f);
}

bool Game47::CheckLevel(std::string& why) const {
  if (!objSun || !objCloseEye || !objOpenEye) {
    why = "objSun, objCloseEye or objOpenEye not set";
    return false;
  }
  // The same test as in CheckWin: a sun starting there would win on its first release.
  if (ReachesScreenEdge(objSun.get(), kEdge)) {
    why = "the sun starts past the screen's edge";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game47) {
  r.Base<GameBase>()
      .Field("objSun", &Game47::objSun)
      .Field("objCloseEye", &Game47::objCloseEye)
      .Field("objOpenEye", &Game47::objOpenEye);
}
