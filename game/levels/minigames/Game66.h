// Shake the phone: a rise of the acceleration along y by more than `distance` between two frames
// wakes grandpa and wins; tapping him or calling him is an error.
#pragma once

#include "levels/DeviceMotion.h"
#include "levels/GameBase.h"

class Game66 : public GameBase {
 public:
  float distance = 2;                      ///< the rise of y (units of gravity) that counts as a shake
  engine::Ref<engine::Node> objSleepRoot;  ///< the sleeping scene, hidden on the win
  engine::Ref<engine::Node> objWakupRoot;  ///< the awake scene, shown on the win
  bool hasWin = false;                     ///< set by the shake
  float currentDistance = 0;               ///< this frame's rise of y

  void Start() override;   ///< the awake scene starts hidden
  void Update() override;  ///< until won: a shake vibrates, swaps the scenes and wins after 1.5 s
  void ClickError();       ///< a wrong tap: error at the level's element
  bool CheckLevel(std::string& why) const override;

 private:
  DeviceMotion motion_;
};
