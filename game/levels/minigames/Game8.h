// Find the right watermelon piece: the pieces can be pushed aside with the finger; a tap answers.
#pragma once

#include "levels/GameBase.h"
#include "levels/interaction/LevelSeams.h"

class Game8 : public GameBase, public TapAnswerLevel {
 public:
  /// The right piece: the "right" marker at it, the win panel 0.5 s later.
  void ClickRight(engine::Node* objBtn) override;
  /// A wrong piece: the "wrong" marker at it, no vibration.
  void ClickError(engine::Node* objBtn) override;
  /// Some piece of the level is the right one ("ButtonRight").
  bool CheckLevel(std::string& why) const override;
};
