// Tilt the phone: once its right edge points down (acceleration along x above 0.9) the ball rolls
// into the hole and the level is won.
#pragma once

#include "levels/DeviceMotion.h"
#include "levels/GameBase.h"

class Game34 : public GameBase {
 public:
  engine::Ref<engine::Node> objBall;  ///< rolls to objHole on the win (only a picture)
  engine::Ref<engine::Node> objHole;  ///< where the ball ends

  void Update() override;  ///< until won: tilted to the right wins at the level's element after 0.8 s
  bool CheckLevel(std::string& why) const override;

 private:
  DeviceMotion motion_;
};
