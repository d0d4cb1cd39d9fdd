// Drag the sun away: let go of it beyond the left or right edge and the level is won.
#pragma once

#include "levels/GameBase.h"
#include "levels/interaction/LevelSeams.h"

class Game3 : public GameBase, public SunDragLevel {
 public:
  static constexpr float kEdge = 360;  ///< |local x| beyond which the sun has left the screen

  engine::Ref<engine::Node> rectTransSun;  ///< the draggable sun

  /// The sun was let go: won at the level's element after 1 s when it is off the screen.
  void CheckWin() override;
  /// The sun is set and does not start off the screen.
  bool CheckLevel(std::string& why) const override;

 private:
  static bool OffScreen(const engine::Node* sun);
};
