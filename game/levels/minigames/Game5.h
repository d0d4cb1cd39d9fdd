// Tap the right element: the template binds the right ones to ClickOK and the others to ClickError.
#pragma once

#include "levels/GameBase.h"

class Game5 : public GameBase {
 public:
  /// A right element: won at it after 0.8 s.
  void ClickOK(engine::Node* obj) { ShowWin(obj, 0.8f); }
  /// A wrong element: an error at it.
  void ClickError(engine::Node* obj) { ShowError(obj); }
  /// Some button of the level is bound to ClickOK.
  bool CheckLevel(std::string& why) const override;
};
