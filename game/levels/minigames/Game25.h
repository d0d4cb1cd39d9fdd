// Tap the odd one out: the right element wins at it, a wrong one is an error at it.
#pragma once

#include "levels/ChoiceLevel.h"

class Game25 : public ChoiceLevel {
 public:
  Game25() : ChoiceLevel({.rightHandler = "SuccessClick"}) {}
  /// Won at `obj` after 0.8 s.
  void SuccessClick(engine::Node* obj) { Choose(true, obj); }
  /// An error at `obj`.
  void ErrorClick(engine::Node* obj) { Choose(false, obj); }
};
