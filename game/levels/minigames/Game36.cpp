/*
 * Moves the player by a fixed step per frame while a direction is held and settles how each walk
 * ends. The button handlers feed walk_, Update applies it and tests the screen bounds, and the two
 * collider handlers end the level. Leaving the screen starts a slide to the position saved in
 * Start, and while slideBack_ runs both walking and new presses are blocked. The first contact
 * with goal or wall stops walk_, and that stopped state makes later contacts do nothing.
 */
#include "levels/minigames/Game36.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/screen.h"

namespace {

// An unknown code gives a zero step, so the player stays where it is.
engine::Vec2 Game36Step(int dir) {
  switch (dir) {
    case 1:
      return {0, 1};
    case 2:
      return {0, -1};
    case 3:
      return {-1, 0};
    case 4:
      return {1, 0};
    default:
      return {};
  }
}

}  // namespace

void Game36::Start() {
  // Saved in world coordinates because Tween::Move is given world positions; walking and the
  // screen test use local ones.
  if (player) oldPosition = player->WorldPosition();
}

void Game36::OnPointerDown(int dir) {
  if (HasResult() || slideBack_.IsRunning()) return;
  direction = dir;
  walk_.Press(Game36Step(dir));
}

void Game36::OnPointerUp() {
  direction = 0;
  walk_.Release();
}

bool Game36::OffScreen(const engine::Node* p) const {
  const engine::Vec2 size = p->Size();
  const engine::Vec3 at = p->LocalPosition();
  const int halfW = static_cast<int>(engine::kReferenceWidth / 2),
            halfH = static_cast<int>(engine::kReferenceHeight / 2);
  // Off as soon as one edge of the player crosses the border: with a half width of 360 and a
  // player 100 wide, x = 311 is off and x = 310 is not.
  return at.x > halfW - size.x / 2 || at.x < -halfW + size.x / 2 || at.y > halfH - size.y / 2 ||
         at.y < -halfH + size.y / 2;
}

void Game36::Update() {
  engine::Node* p = player.get();
  if (HasResult() || !p || !walk_.IsHeld() || slideBack_.IsRunning()) return;
  engine::Vec3 at = p->LocalPosition();
  at.x += walk_.direction().x * moveSpeed;
  at.y += walk_.direction().y * moveSpeed;
  at.z = 0;
  p->SetLocalPosition(at);
  if (!OffScreen(p)) return;
  // Off the screen: the held button is dropped until the slide back ends, so the error comes once.
  OnPointerUp();
  slideBack_ = engine::Tween::Move(p, oldPosition, kSlideBack).SetOwner(this).OnComplete([this] {
    slideBack_ = {};
    ShowError(player.get());
  });
}

void Game36::OnColliderTarget() {
  // A contact may come again or touch goal and wall together; the first one handled decides.
  if (HasResult() || walk_.stopped()) return;
  walk_.Stop();
  ShowWin(node(), 0.8f);
}

void Game36::OnColliderWall() {
  if (HasResult() || walk_.stopped()) return;
  walk_.Stop();
  direction = 0;
  ShowErrorAndRestart(node());
}

bool Game36::CheckLevel(std::string& why) const {
  const engine::Node* p = player.get();
  const engine::Node* walls = map.get();
  if (!p || !walls) {
    why = "player or map not set";
    return false;
  }
  // Written as a negated comparison so that NaN is refused as well.
  if (!(moveSpeed > 0)) {
    why = "moveSpeed is not above 0";
    return false;
  }
  const auto& contacts = engine::Engine::Get().Get<engine::ContactSystem>();
  // Either node can carry several colliders, so each pair is tested; a start on a wall would fail
  // the level before a move.
  for (const engine::Collider2D* own : p->GetComponents<engine::Collider2D>())
    for (const engine::Collider2D* wall : walls->GetComponents<engine::Collider2D>())
      if (contacts.Overlaps(*own, *wall)) {
        why = "the player starts on a wall";
        return false;
      }
  return true;
}

REGISTER_COMPONENT(Game36) {
  r.Base<GameBase>()
      .Field("player", &Game36::player)
      .Field("map", &Game36::map)
      .Field("moveSpeed", &Game36::moveSpeed)
      .Method("OnPointerDown", &Game36::OnPointerDown)
      .Method("OnPointerUp", &Game36::OnPointerUp)
      .Method("OnColliderTarget", &Game36::OnColliderTarget)
      .Method("OnColliderWall", &Game36::OnColliderWall);
}
