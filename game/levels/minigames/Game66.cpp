/*
 * Update compares each frame's rise of y with distance, and the first larger rise swaps the
 * sleeping scene for the awake one and wins. From then on hasWin shuts off both the shake test and
 * the error for wrong taps.
 */
#include "levels/minigames/Game66.h"

#include "engine/core/registry.h"

void Game66::Start() {
  if (objWakupRoot) objWakupRoot->SetActive(false);
}

void Game66::Update() {
  if (hasWin || HasResult()) return;
  motion_.Sample();
  currentDistance = motion_.RiseOfY();
  if (currentDistance <= distance) return;
  Vibrate();
  hasWin = true;
  if (objSleepRoot) objSleepRoot->SetActive(false);
  if (objWakupRoot) objWakupRoot->SetActive(true);
  ShowWin(node(), 1.5f);
}

void Game66::ClickError() {
  if (!hasWin && !HasResult()) ShowError(node());
}

bool Game66::CheckLevel(std::string& why) const {
  if (!objSleepRoot || !objWakupRoot) {
    why = "objSleepRoot or objWakupRoot not set";
    return false;
  }
  // At 0 the slightest rise would win, and below 0 even a still phone would; the negated test
  // refuses NaN too.
  if (!(distance > 0)) {
    why = "distance is not above 0";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game66) {
  r.Base<GameBase>()
      .Field("distance", &Game66::distance)
      .Field("objSleepRoot", &Game66::objSleepRoot)
      .Field("objWakupRoot", &Game66::objWakupRoot)
      .Method("ClickError", &Game66::ClickError);
}
