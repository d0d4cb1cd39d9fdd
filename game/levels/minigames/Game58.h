// Hold it: a long press on the level's long-press button wins at the level's element after 0.8 s.
// The button reports once per press (not on every frame of the hold); the template sets it so
// and the load check refuses a button that would report every frame.
#pragma once

#include "levels/GameBase.h"

class ButtonLongPress;

class Game58 : public GameBase {
 public:
  /// The long press: won at the level's element after 0.8 s.
  void OnLongPress();
  /// A long-press button binds OnLongPress and reports once per press.
  bool CheckLevel(std::string& why) const override;

  /// The level's long-press buttons whose long press binds OnLongPress.
  std::vector<ButtonLongPress*> LongPressButtons() const;
};
