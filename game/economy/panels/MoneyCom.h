// A balance display: a counter of cash or points, with shortcuts to withdrawal and exchange that an
// audit build does without.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/text.h"

class MoneyCom : public engine::Component {
 public:
  engine::Ref<engine::Node> objMoneyImage;  ///< the icon that flying coins aim at
  engine::Ref<engine::Text> textMoney;      ///< the counter text
  float speed = 0;                          ///< seconds per unit counted
  int moneyRate = 200;                      ///< > 0: the coin effect; otherwise the money effect
  bool bCash = false;                       ///< cash in money format (true) or points in decimal

  /// In an audit build, hides the child named "Button" (the shortcut).
  void Awake() override;
  /// The counter shows `count` in its format.
  void RefreshUI(int64_t count);
  /// Opens "PanelTiXian", except in an audit build.
  void ClickOpenTiXian();
  /// Opens "PanelDuiHuan", except in an audit build.
  void ClickOpenDuiHuan();
};
