/*
 * Start hooks the wheel's drag events, each drag step turns the wheel by the angle that turn_
 * measures, and the release tests where the wheel stands. Events from pointers other than 0 are
 * ignored, so a second finger neither turns nor releases the wheel. Both handlers leave the wheel
 * alone once there is a result.
 */
#include "levels/minigames/Game29.h"

#include <cmath>

#include "engine/core/registry.h"
#include "levels/interaction/MyEventTrigger.h"

void Game29::Start() {
  MyEventTrigger* trigger = MyEventTrigger::Get(SteeringWheelObj.get());
  if (!trigger) return;
  trigger->AddListener(engine::PointerEventKind::BeginDrag, this, "Game29", [](engine::PointerEvent&) {});
  trigger->AddListener(engine::PointerEventKind::Drag, this, "Game29",
                       [this](engine::PointerEvent& e) { OnDragStep(e); });
  trigger->AddListener(engine::PointerEventKind::EndDrag, this, "Game29",
                       [this](engine::PointerEvent& e) { OnDragEnd(e); });
}

void Game29::OnDragStep(engine::PointerEvent& e) {
  engine::Node* wheel = SteeringWheelObj.get();
  if (HasResult() || !wheel || e.pointerId != 0) return;
  const float degrees = turn_.Step(wheel, e.position);
  if (degrees == 0) return;
  engine::Vec3 euler = wheel->LocalEuler();
  // Adding 360 before the modulo keeps small backward steps from going negative, so the release
  // test sees angles from 0 up to 360: 350 + 20 wraps to 10, and 5 - 20 becomes 345.
  euler.z = std::fmod(euler.z + degrees + 360.0f, 360.0f);
  wheel->SetLocalEuler(euler);
}

void Game29::OnDragEnd(engine::PointerEvent& e) {
  if (e.pointerId != 0) return;
  // The next grab starts where that finger lands.
  turn_.End();
  engine::Node* wheel = SteeringWheelObj.get();
  if (HasResult() || !wheel) return;
  const float z = wheel->LocalEuler().z;
  if (z >= kHalfTurnMin && z <= kHalfTurnMax) After(0.2f, [this] { ShowWin(node(), 0.8f); });
}

bool Game29::CheckLevel(std::string& why) const {
  const engine::Node* wheel = SteeringWheelObj.get();
  if (!wheel) {
    why = "SteeringWheelObj not set";
    return false;
  }
  const float z = wheel->LocalEuler().z;
  // A wheel that starts in the winning range could win on a release that barely turned it.
  if (z >= kHalfTurnMin && z <= kHalfTurnMax) {
    why = "the wheel starts half turned";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game29) {
  r.Base<GameBase>()
      .Field("SteeringWheelObj", &Game29::SteeringWheelObj)
      .Field("CanvasObj", &Game29::CanvasObj);
}
