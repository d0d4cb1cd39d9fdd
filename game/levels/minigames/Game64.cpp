/*
 * Moves the girl every frame in the held direction until the cake or a wall reports a contact.
 * Both contact handlers stop the walk and ignore contacts once it is stopped, so the first one
 * decides the attempt.
 */
#include "levels/minigames/Game64.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"

void Game64::Update() {
  engine::Node* girl = objGirl.get();
  if (HasResult() || !walk_.IsHeld() || !girl) return;
  engine::Vec3 p = girl->LocalPosition();
  // Scaling by the frame time makes the distance independent of the frame rate: at speed 10, half
  // a second to the right adds 5 to x.
  p.x += walk_.direction().x * speed * engine::Engine::Get().time().deltaTime;
  girl->SetLocalPosition(p);
}

void Game64::OnColliderCake() {
  if (HasResult() || walk_.stopped()) return;
  walk_.Stop();
  ShowWin(node(), 0.8f);
}

void Game64::OnColliderWall() {
  if (HasResult() || walk_.stopped()) return;
  // Stopping before the restart delay keeps a cake contact in that half second from winning.
  walk_.Stop();
  ShowErrorAndRestart(node(), kRestartDelay);
}

bool Game64::CheckLevel(std::string& why) const {
  if (!objGirl) {
    why = "objGirl not set";
    return false;
  }
  if (!(speed > 0)) {
    why = "speed is not above 0";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game64) {
  r.Base<GameBase>()
      .Field("objGirl", &Game64::objGirl)
      .Field("speed", &Game64::speed)
      .Method("OnLeftDown", &Game64::OnLeftDown)
      .Method("OnRightDown", &Game64::OnRightDown)
      .Method("OnButtonUp", &Game64::OnButtonUp)
      .Method("OnColliderCake", &Game64::OnColliderCake)
      .Method("OnColliderWall", &Game64::OnColliderWall);
}
