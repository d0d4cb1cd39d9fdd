/*
 * Samples the motion once per frame until the level has a result, and the first tilted sample
 * wins.
 */
#include "levels/minigames/Game34.h"

#include "engine/core/registry.h"
#include "engine/tween/tween.h"

void Game34::Update() {
  if (HasResult()) return;
  motion_.Sample();
  if (!motion_.Tilted()) return;
  // The win does not wait for the ball: its 0.5 s slide fits inside the 0.8 s delay.
  ShowWin(node(), 0.8f);
  if (objBall && objHole) engine::Tween::Move(objBall.get(), objHole->WorldPosition(), 0.5f).SetOwner(this);
}

bool Game34::CheckLevel(std::string& why) const {
  if (!objBall || !objHole) {
    why = "objBall or objHole not set";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game34) {
  r.Base<GameBase>().Field("objBall", &Game34::objBall).Field("objHole", &Game34::objHole);
}
