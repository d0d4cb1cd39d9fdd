// Turn the steering wheel: the wheel follows the finger around its centre, and letting go with it
// half turned (170 to 190 degrees) wins.
#pragma once

#include "engine/input/pointer_event.h"
#include "levels/GameBase.h"
#include "levels/interaction/FingerTurn.h"

class Game29 : public GameBase {
 public:
  static constexpr float kHalfTurnMin = 170;  ///< degrees
  static constexpr float kHalfTurnMax = 190;  ///< degrees

  engine::Ref<engine::Node> SteeringWheelObj;  ///< the wheel
  engine::Ref<engine::Node> CanvasObj;         ///< the level's own rectangle

  void Start() override;  ///< hands the wheel's drag to the level
  bool CheckLevel(std::string& why) const override;

 private:
  void OnDragStep(engine::PointerEvent& e);
  void OnDragEnd(engine::PointerEvent& e);
  FingerTurn turn_;
};
