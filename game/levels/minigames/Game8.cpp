/*
 * Puts the right or wrong marker at the tapped piece and refuses a level without a right one.
 */
#include "levels/minigames/Game8.h"

#include "engine/core/registry.h"
#include "levels/interaction/ButtonWaterMelon.h"

void Game8::ClickRight(engine::Node* objBtn) {
  if (!HasResult()) ShowWinDirect(objBtn, 0.5f);
}

void Game8::ClickError(engine::Node* objBtn) {
  if (!HasResult()) ShowErrorMarker(objBtn);
}

bool Game8::CheckLevel(std::string& why) const {
  for (const ButtonWaterMelon* piece : node()->GetComponentsInChildren<ButtonWaterMelon>(true))
    if (piece->node()->name() == "ButtonRight") return true;
  why = "no watermelon piece is named ButtonRight";
  return false;
}

// No methods are registered here: taps come in through the TapAnswerLevel overrides.
REGISTER_COMPONENT(Game8) { r.Base<GameBase>(); }
