// The red-packet banner: how many levels are left to the next cash red packet, shown for a
// 10-second countdown (the energy-empty panel starts it each time it is shown).
#pragma once

#include "engine/core/component.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/text.h"

class UIBannerRedbagHint : public engine::Component {
 public:
  static constexpr float kShowSeconds = 10;  ///< length of the countdown

  engine::Ref<engine::Text> textHint;         ///< optional: levels left
  engine::Ref<engine::Text> textTimeSeconds;  ///< "{0}秒"
  engine::TweenHandle descr;                  ///< the running countdown

  /// Follows the current level.
  void Update() override;
  /// Shows the banner (hidden in an audit build) and counts 10 s down again, then hides it.
  void StartShow();
  /// Hides the banner and stops the countdown.
  void ClickClose();

  /// StartShow of the first banner on `obj` or below it, hidden ones included; nothing without one.
  static void CheckShowRedbagHint(engine::Node* obj);
};
