// The first-login cash reward ("PanelCashReward", made from its template after the first WeChat
// login): a receive page that turns into the result page, which leads to withdrawal or closes.
// The panel is not on the back stack and destroys itself when either result button is pressed.
// The result page says the red packet is in the account, so it is shown only once it is: credited
// by the account server in the Lorvane flavour (the new-user task), to the local cash elsewhere.
#pragma once

#include "engine/core/component.h"

class UIPanelCashReward : public engine::Component {
 public:
  engine::Ref<engine::Node> objGetPage;     ///< the "receive" page
  engine::Ref<engine::Node> objResultPage;  ///< the page shown after receiving
  bool hasClick = false;                    ///< the receive button was pressed

  static constexpr int kRewardCash = 30;              ///< cents of the new-user red packet
  static constexpr const char* kRewardTask = "6001";  ///< the account server's new-user task

  /// The first showing is the receive page.
  void Start() override;

  /// Receive: plays the coin sound on every press; credits the red packet once and shows the result
  /// page when it is in the account.
  void ClickGetCash();
  /// Withdraw: opens "PanelTiXian" and removes this panel.
  void ClickOpenTiXian();
  /// Close: removes this panel.
  void ClickClose();

 private:
  void ShowPage(bool result);

  bool credited_ = false;   // the red packet is in the account
  bool crediting_ = false;  // the credit is on its way
};
