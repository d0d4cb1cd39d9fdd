// Find them all: each thing to find hides a child "circle"; tapping it shows the circle, and the
// level is won once `successCount` are circled. Anything else tapped is an error there.
#pragma once

#include "levels/GameBase.h"

class Game26 : public GameBase {
 public:
  int successCount = 1;  ///< things to find (set in the template)
  int successIndex = 0;  ///< circled so far

  /// A tapped element: a new circle counts, anything else (no "circle" child, already circled) is an error.
  void OnClick(engine::Node* obj);
  /// At least one thing to find, and that many elements with a hidden "circle" child.
  bool CheckLevel(std::string& why) const override;
};
