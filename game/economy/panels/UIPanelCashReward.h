// The first-login cash reward ("PanelCashReward", made from its template after the first WeChat
// login): a receive page that turns into the result page, which leads to withdrawal or closes.
// The panel is not on the back stack and destroys itself when either result button is pressed.
#pragma once

#include "engine/core/component.h"

class UIPanelCashReward : public engine::Component {
 public:
  engine::Ref<engine::Node> objGetPage;     ///< the "receive" page
  engine::Ref<engine::Node> objResultPage;  ///< the page shown after receiving
  bool hasClick = false;                    ///< the receive button was pressed

  /// The first showing is the receive page.
  void Start() override;

  /// Receive: shows the result page and plays the coin sound, on every press.
  void ClickGetCash();
  /// Withdraw: opens "PanelTiXian" and removes this panel.
  void ClickOpenTiXian();
  /// Close: removes this panel.
  void ClickClose();

 private:
  void ShowPage(bool result);
};
