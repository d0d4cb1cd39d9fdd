// Merge the fires: drop fires on each other until one is left, then tap it.
#pragma once

#include <vector>

#include "levels/GameBase.h"
#include "levels/interaction/LevelSeams.h"

class Game62 : public GameBase, public FireMergeLevel {
 public:
  std::vector<engine::Ref<engine::Node>> objFires;  ///< every fire

  /// Exactly one fire is still shown.
  bool CheckOK() override;
  /// The fires' own drawing order ends, the "right" marker at `obj`, the win panel 0.5 s later.
  void ShowWin(engine::Node* obj, float delay = 0.5f, bool showOK = true) override;
  /// The "wrong" marker at `obj`, no vibration.
  void ShowError(engine::Node* obj) override;
  /// At least two fires, each a ButtonFire.
  bool CheckLevel(std::string& why) const override;
};
