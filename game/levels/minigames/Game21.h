// Pick the right answer: the right button wins at the level's element, a wrong one is an error there.
#pragma once

#include "levels/ChoiceLevel.h"

class Game21 : public ChoiceLevel {
 public:
  Game21() : ChoiceLevel({.rightHandler = "ClickRight"}) {}
  /// Won at the level's element after 0.8 s.
  void ClickRight() { Choose(true, node()); }
  /// An error at the level's element.
  void ClickError() { Choose(false, node()); }
};
