// Pick the right answer: the right button shows the right marker and opens the win panel 0.5 s
// later; a wrong one shows the wrong marker alone.
#pragma once

#include "levels/ChoiceLevel.h"

class Game49 : public ChoiceLevel {
 public:
  Game49() : ChoiceLevel({.rightHandler = "ClickRight", .winDelay = 0.5f, .direct = true}) {}
  /// The direct win at `objBtn`.
  void ClickRight(engine::Node* objBtn) { Choose(true, objBtn); }
  /// The wrong marker at `objBtn`, without vibration.
  void ClickError(engine::Node* objBtn) { Choose(false, objBtn); }
};
