// Shake the phone: a rise of the acceleration along y by more than `distance` between two frames
// rocks the baby to sleep and wins; dragging the toys is an error and puts them back.
#pragma once

#include "levels/DeviceMotion.h"
#include "levels/GameBase.h"

class Game59 : public GameBase {
 public:
  float distance = 2;                  ///< the rise of y (units of gravity) that counts as a shake
  engine::Ref<engine::Node> objWakup;  ///< the crying baby, hidden on the win
  engine::Ref<engine::Node> objSleep;  ///< the sleeping baby, shown on the win
  float currentDistance = 0;           ///< this frame's rise of y

  void Start() override;   ///< the sleeping picture starts hidden
  void Update() override;  ///< until won: a shake vibrates, wins after 0.8 s and swaps the pictures
  void OnPointUp(engine::Node* piece);  ///< a piece let go: it goes back and an error at it
  bool CheckLevel(std::string& why) const override;

 private:
  DeviceMotion motion_;
};
