// Tap the right element: the template binds the right ones to ClickOK and the others to ClickError.
#pragma once

#include "levels/ChoiceLevel.h"

class Game5 : public ChoiceLevel {
 public:
  Game5() : ChoiceLevel({.rightHandler = "ClickOK"}) {}
  /// A right element: won at it after 0.8 s.
  void ClickOK(engine::Node* obj) { Choose(true, obj); }
  /// A wrong element: an error at it.
  void ClickError(engine::Node* obj) { Choose(false, obj); }
};
