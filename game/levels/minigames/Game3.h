// Drag the sun away: let go of it at the left or right edge of the screen and the level is won.
#pragma once

#include "levels/GameBase.h"
#include "levels/interaction/LevelSeams.h"

class Game3 : public GameBase, public SunDragLevel {
 public:
  static constexpr float kEdge = 360;  ///< |local x| of the screen's left and right edges

  engine::Ref<engine::Node> rectTransSun;  ///< the draggable sun

  /// The sun was let go: won at the level's element after 1 s when its left or right side has
  /// reached the edge of the screen (|x| + half its width ≥ 360).
  void CheckWin() override;
  /// The sun is set and does not start off the screen.
  bool CheckLevel(std::string& why) const override;
};
