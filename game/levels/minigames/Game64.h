// Walk to the cake: the left and right buttons walk the girl while held; reaching the cake wins,
// touching a wall stops her, is an error and starts the level over.
#pragma once

#include "levels/GameBase.h"
#include "levels/interaction/HeldDirection.h"

class Game64 : public GameBase {
 public:
  static constexpr float kRestartDelay = 0.5f;  ///< seconds from the wall to the restart

  engine::Ref<engine::Node> objGirl;  ///< the girl ("ImageGirl", with a 2D body)
  float speed = 10;                   ///< reference pixels per second

  void OnLeftDown() { walk_.Press({-1, 0}); }  ///< walks left while held
  void OnRightDown() { walk_.Press({1, 0}); }  ///< walks right while held
  void OnButtonUp() { walk_.Release(); }       ///< either button lifted: she stands
  void Update() override;                      ///< moves her by speed × frame time while a button is held
  void OnColliderCake();                       ///< won at the level's element after 0.8 s
  /// The first wall stops her for good: error at the level's element, restart 0.5 s later.
  void OnColliderWall();
  bool CheckLevel(std::string& why) const override;

 private:
  HeldDirection walk_;
};
