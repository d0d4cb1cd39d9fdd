// The privacy consent panel ("PanelPrivacy", made from its template by the main menu while the
// choice for this version is open). Agreeing needs the consent box ticked; the agree-and-log-in
// button asks the host for a WeChat login and logs in at the account server with its code.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event_bus.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class UIPanelPrivacy : public engine::Component {
 public:
  engine::Ref<engine::Text> textContent;       ///< consent text; its {0} becomes the product name
  engine::Ref<engine::Node> objImageSelected;  ///< the tick of the consent box
  engine::Ref<engine::Image> btnAgree;         ///< the agree button's picture, tinted by the tick
  bool bSelected = false;                      ///< the box is ticked
  std::string pendingLoginState;               ///< "state" of the login request awaiting its answer

  /// Puts the product name into the consent text; listens for the host's login answer.
  void Start() override;
  /// Every showing starts unticked.
  void OnEnable() override;
  /// Stops listening.
  void OnDestroy() override;

  /// Tints the agree button: full yellow when ticked, half transparent when not.
  void Refresh();
  /// The consent box: toggles the tick.
  void ClickSelect();
  /// Stores the agreement and closes; without the tick only the toast "请勾选同意隐私政策和用户协议".
  void ClickAgree();
  /// Stores the refusal and closes; the game goes on without analytics.
  void ClickDisAgree();
  /// Asks the host for a WeChat login ("EVENT_WX_LOGIN" with a fresh random "state"); needs no tick.
  void ClickAgreeAndWxLogin();
  void ClickPrivacy();    ///< the privacy page
  void ClickAgreement();  ///< the user agreement page

  /// The host's login answer (JSON text). It counts only while a login is pending, with the request's
  /// "state" when it carries one, and a numeric "errCode": with 0 its "code" logs in at the server.
  void OnWxLoginResult(const engine::EventData& e);
  /// The server accepted the login: toast, agree on `panel` if it is still there, first-login reward,
  /// balances.
  static void OnLoginSuccess(UIPanelPrivacy* panel);
};
