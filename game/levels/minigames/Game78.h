// Turn the phone over: upside down (acceleration along y above 0.9) the child falls asleep and the
// level is won; dragging the pieces about is an error and puts them back.
#pragma once

#include "levels/DeviceMotion.h"
#include "levels/GameBase.h"

class Game78 : public GameBase {
 public:
  engine::Ref<engine::Node> objWake;   ///< shown at the start
  engine::Ref<engine::Node> objSleep;  ///< shown once won

  void Start() override;   ///< shows objWake, hides objSleep
  void Update() override;  ///< until won: upside down swaps the pictures and wins after 0.8 s
  void OnDragPointUp(engine::Node* piece);  ///< a piece let go: it goes back, error at the level's element
  bool CheckLevel(std::string& why) const override;

 private:
  DeviceMotion motion_;
};
