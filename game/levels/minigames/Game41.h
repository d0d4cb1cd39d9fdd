// Tap both at once: each tap sets its flag and checks 0.1 s later; both flags set wins, one alone
// is an error. So the two must be tapped within 0.1 s of each other (two fingers).
#pragma once

#include "levels/GameBase.h"

class Game41 : public GameBase {
 public:
  engine::Ref<engine::Node> bg1;  ///< the scene before (hidden on the win)
  engine::Ref<engine::Node> bg2;  ///< the scene after (shown on the win)
  bool isMom = false;
  bool isGF = false;

  void MomClick();
  void gfClick();
  /// Both flags: the win (once). One flag: both cleared and an error.
  void Check();
  /// Both scenes are set.
  bool CheckLevel(std::string& why) const override;
};
