/*
 * Shows the waking picture, then asks the motion reading every frame whether the phone is upside
 * down, which swaps the pictures and wins. Letting go of a dragged piece is the wrong answer.
 */
#include "levels/minigames/Game78.h"

#include "engine/core/registry.h"
#include "levels/interaction/DragCom.h"

void Game78::Start() {
  if (objWake) objWake->SetActive(true);
  if (objSleep) objSleep->SetActive(false);
}

void Game78::Update() {
  if (HasResult()) return;
  // Sampled before the question, so the pose is judged on this frame.
  motion_.Sample();
  if (!motion_.UpsideDown()) return;
  if (objWake) objWake->SetActive(false);
  if (objSleep) objSleep->SetActive(true);
  ShowWin(node(), 0.8f);
}

void Game78::OnDragPointUp(engine::Node* piece) {
  if (HasResult()) return;
  // A null piece or one without a DragCom is not moved, but the error still shows.
  if (DragCom* drag = piece ? piece->GetComponent<DragCom>() : nullptr) drag->RevertPos();
  ShowError(node());
}

bool Game78::CheckLevel(std::string& why) const {
  if (!objWake || !objSleep) {
    why = "objWake or objSleep not set";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game78) {
  r.Base<GameBase>()
      .Field("objWake", &Game78::objWake)
      .Field("objSleep", &Game78::objSleep)
      .Method("OnDragPointUp", &Game78::OnDragPointUp);
}
