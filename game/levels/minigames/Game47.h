// Drag the sun away so the child can open its eyes: let go of the sun past the screen's side.
#pragma once

#include "levels/GameBase.h"
#include "levels/interaction/LevelSeams.h"

class Game47 : public GameBase, public SunDragLevel {
 public:
  static constexpr float kEdge = 400;  ///< |local x| past which the sun is gone

  engine::Ref<engine::Node> objSun;       ///< the draggable sun (an ImageSun)
  engine::Ref<engine::Node> objCloseEye;  ///< the child squinting
  engine::Ref<engine::Node> objOpenEye;   ///< the child with open eyes (hidden at the start)

  /// The sun let go: when its far side reaches |x| 400, the sun and the squint go, the open eyes
  /// show and the level is won at its element after 1 s.
  void CheckWin() override;
  /// The three elements are set and the sun does not start past the edge.
  bool CheckLevel(std::string& why) const override;
};
