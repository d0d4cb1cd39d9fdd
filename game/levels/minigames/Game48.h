// Pick the right answer: the right button wins at the level's element, a wrong one is an error there.
#pragma once

#include "levels/ChoiceLevel.h"

class Game48 : public ChoiceLevel {
 public:
  Game48() : ChoiceLevel({.rightHandler = "ClickOK"}) {}
  /// Won at the level's element after 0.8 s.
  void ClickOK() { Choose(true, node()); }
  /// An error at the level's element.
  void ClickError() { Choose(false, node()); }
};
