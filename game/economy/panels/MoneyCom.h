// A cash or points counter: shows a count, counts up (or down) to a new value while coins or money
// fly to its icon, and offers shortcuts to withdrawal and exchange.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/text.h"

class MoneyCom : public engine::Component {
 public:
  engine::Ref<engine::Node> objMoneyImage;      ///< the icon the effect aims at
  engine::Ref<engine::Text> textMoney;          ///< the counter text
  float speed = 0;                              ///< seconds per unit counted
  int moneyRate = 200;                          ///< > 0: coin effect, else money effect
  bool bCash = false;                           ///< cash in money format, else points
  engine::TemplateRef templateGoldAddAni1;      ///< coin effect, large
  engine::TemplateRef templateGoldAddAni1Min;   ///< coin effect, small
  engine::TemplateRef templateMoneyAddAni1;     ///< money effect, large
  engine::TemplateRef templateMoneyAddAni1Min;  ///< money effect, small
  engine::TweenHandle descr;                    ///< the running count
  std::function<void()> action;                 ///< when the count ends

  /// Hides the child "Button" in an audit build.
  void Awake() override;

  /// Shows `count`.
  void RefreshUI(int64_t count);
  /// Counts from the number shown to `countTarget` in `speed` seconds per unit, then calls `action`;
  /// a large (`bAmount`) or small effect flies to the icon meanwhile.
  void SetTargetCount(int64_t countTarget, std::function<void()> action, bool bAmount);
  /// The withdrawal panel, except in an audit build.
  void ClickOpenTiXian();
  /// The exchange panel, except in an audit build.
  void ClickOpenDuiHuan();

  /// Seconds a count from `start` to `target` takes: the distance, whichever way, times `speed`.
  static float CountDuration(float speed, int64_t start, int64_t target);

 private:
  std::string Format(int64_t count) const;
  int64_t Shown() const;
};
