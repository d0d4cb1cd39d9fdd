// The upgrade prompt in the grade panel: a strip that sends the player back into the levels to reach
// the next grade, with a start button and a close button.
#pragma once

#include "economy/api/WithDrawEntities.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"

class UIPanelHintUpgrade : public engine::Component {
 public:
  static constexpr float kStartDelay = 0.5f;  ///< seconds from opening the play panel to the start

  engine::Ref<engine::Text> textHeroTitle;     ///< not written
  engine::Ref<engine::Text> textNextHeroHint;  ///< not written
  engine::Ref<engine::Text> textRemainLevel;   ///< not written
  engine::Ref<engine::Text> textTiXianHint;    ///< not written
  WithDrawEntity _WithDrawEntity;              ///< not read

  /// Without energy: "PanelEnergyEmpty". Otherwise the play panel (closing the others) and, 0.5 s
  /// later, the main menu's start. Ignored while a start is pending, so a double tap spends one point.
  void ClickStartGame();
  /// Hides the prompt.
  void ClickClose();
  void Refresh() {}
  void RefreshHeroName() {}

  /// A start is waiting for its delay.
  bool StartPending() const { return startPending_; }

 private:
  bool startPending_ = false;
};
