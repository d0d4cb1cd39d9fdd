/*
 * Until there is a result, Update takes one motion sample per frame and compares the rise of y
 * with distance; a shake wins and swaps the pictures. Letting go of a toy takes a separate path
 * that returns it and reports an error.
 */
#include "levels/minigames/Game59.h"

#include "engine/core/registry.h"
#include "levels/interaction/DragCom.h"

void Game59::Start() {
  if (objSleep) objSleep->SetActive(false);
}

void Game59::Update() {
  if (HasResult()) return;
  motion_.Sample();
  currentDistance = motion_.RiseOfY();
  // The rise must exceed the threshold: with distance 2, exactly 2 is not a shake and 2.1 is.
  if (currentDistance <= distance) return;
  Vibrate();
  ShowWin(node(), 0.8f);
  if (objWakup) objWakup->SetActive(false);
  if (objSleep) objSleep->SetActive(true);
}

void Game59::OnPointUp(engine::Node* piece) {
  if (HasResult()) return;
  if (DragCom* drag = piece ? piece->GetComponent<DragCom>() : nullptr) drag->RevertPos();
  ShowError(piece);
}

bool Game59::CheckLevel(std::string& why) const {
  if (!objWakup || !objSleep) {
    why = "objWakup or objSleep not set";
    return false;
  }
  // The negated form refuses NaN as well as 0 and negative values.
  if (!(distance > 0)) {
    why = "distance is not above 0";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game59) {
  r.Base<GameBase>()
      .Field("distance", &Game59::distance)
      .Field("objWakup", &Game59::objWakup)
      .Field("objSleep", &Game59::objSleep)
      .Method("OnPointUp", &Game59::OnPointUp);
}
