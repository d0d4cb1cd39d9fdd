/*
 * Collects the player's privacy choice and runs the WeChat login that can be started from the same
 * panel. The tick in bSelected gates ClickAgree, while the login button works without it. A login
 * goes out as an event carrying a random state and comes back on the same event to
 * OnWxLoginResult, which checks the answer and sends its code to the server; a successful reply
 * ends in OnLoginSuccess. pendingLoginState ties these steps together: it is empty when no answer
 * is awaited.
 */
#include "shell/UIPanelPrivacy.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "analytics/TalkingDataAPI.h"
#include "economy/api/HttpConst.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/services/crypto.h"
#include "engine/services/device.h"
#include "platform/android/AndroidNativeCallback.h"
#include "shell/ColorUtil.h"
#include "shell/Events.h"
#include "shell/SettingsData.h"
#include "shell/UIHintMessage.h"
#include "shell/UIManager.h"
#include "shell/UserData.h"

namespace {

// A fresh "state" for each login request: an answer carrying another one is not ours.
std::string NewLoginState() {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string state;
  // Each byte gives two digits, high half first: 0xA3 becomes "a3", so 8 bytes make 16 characters.
  // If no bytes are delivered the result is empty, which the caller treats as a failure.
  for (uint8_t b : engine::crypto::RandomBytes(8)) {
    state += kDigits[b >> 4];
    state += kDigits[b & 15];
  }
  return state;
}

}  // namespace

void UIPanelPrivacy::Start() {
  if (engine::Text* t = textContent.get()) {
    const std::string& product = engine::Engine::Get().Get<engine::Device>().productName();
    std::string text = t->text;
    // Replaces the first "{0}" only; 3 is the length of that marker. A text without it is left
    // unchanged.
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, product);
    t->SetText(std::move(text));
  }
  // The handler captures this panel, so OnDestroy has to remove it under the same name.
  engine::EventBus::Subscribe(Events::EVENT_WX_LOGIN, this, "OnWxLoginResult",
                              [this](const engine::EventData& e) { OnWxLoginResult(e); });
}

void UIPanelPrivacy::OnEnable() {
  bSelected = false;
  Refresh();
}

void UIPanelPrivacy::OnDestroy() {
  engine::EventBus::Unsubscribe(Events::EVENT_WX_LOGIN, this, "OnWxLoginResult");
}

void UIPanelPrivacy::Refresh() {
  if (engine::Node* tick = objImageSelected.get()) tick->SetActive(bSelected);
  // The two colours differ only in their last two digits, the opacity: FF when ticked, 80 (about
  // half) when not. The button itself is not disabled; ClickAgree checks the tick.
  if (engine::Image* agree = btnAgree.get())
    agree->color = ColorUtil::HexToColor(bSelected ? "FFE600FF" : "FFE60080");
}

void UIPanelPrivacy::ClickSelect() {
  bSelected = !bSelected;
  Refresh();
}

void UIPanelPrivacy::ClickAgree() {
  if (!bSelected) {
    UIHintMessage::Show("请勾选同意隐私政策和用户协议", 1);
    return;
  }
  UserData::AgreePrivacy();
  // The panel is destroyed rather than hidden, as it was made from a template; this also ends its
  // subscription through OnDestroy.
  engine::Destroy(node());
}

void UIPanelPrivacy::ClickDisAgree() {
  UserData::DisAgreePrivacy();
  engine::Destroy(node());
}

void UIPanelPrivacy::ClickAgreeAndWxLogin() {
  // A later press replaces the pending request: only the newest answer counts.
  pendingLoginState = NewLoginState();
  // An empty state means that nothing is pending, so a request sent with one could never be
  // matched to its answer.
  if (pendingLoginState.empty()) {
    engine::Log::Error("login not started:", "no random state");
    return;
  }
  nlohmann::json request = {{"state", pendingLoginState}};
  Events::SendEvent(Events::EVENT_WX_LOGIN, request.dump());
  TalkingDataAPI::getInstance()->SendEvent(Events::EVENT_UI_LOGIN_CLICK_WX, 1);
}

void UIPanelPrivacy::ClickPrivacy() { SettingsData::OpenPrivacy(); }

void UIPanelPrivacy::ClickAgreement() { SettingsData::OpenAgreement(); }

// The checks run from cheap to specific, and a rejected answer returns before the pending state is
// cleared. A stray or malformed message therefore doesn't use up the request, and the real answer
// can still arrive.
void UIPanelPrivacy::OnWxLoginResult(const engine::EventData& e) {
  const std::string text = e.Text();
  engine::Log::Debug("OnWxLoginResult:", AndroidNativeCallback::DescribeResult(text));
  if (pendingLoginState.empty()) {
    engine::Log::Error("login answer without a request:", "EVENT_WX_LOGIN");
    return;
  }
  // With false as the last argument the parser does not throw; broken text gives a discarded
  // value, which fails the object test below.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) {
    engine::Log::Error("解析错误", "EVENT_WX_LOGIN");
    return;
  }
  if (auto state = doc.find("state"); state != doc.end() && *state != pendingLoginState) {
    engine::Log::Error("login answer for another request:", "EVENT_WX_LOGIN");
    return;
  }
  auto err = doc.find("errCode");
  // Only an integer is accepted: 0 passes, but the string "0" or a missing field is refused.
  if (err == doc.end() || !err->is_number_integer()) {
    engine::Log::Error("login answer without errCode:", "EVENT_WX_LOGIN");
    return;
  }
  // Cleared before the result is looked at, so a repeated answer to the same request is refused
  // above and can't log in twice. After a failure the player has to press the button again.
  pendingLoginState.clear();               // this request has its answer
  if (err->get<long long>() != 0) return;  // the player stays on the panel
  auto code = doc.find("code");
  // The order matters: the string reference may be taken only once the field is known to exist and
  // to be a string.
  if (code == doc.end() || !code->is_string() || code->get_ref<const std::string&>().empty()) {
    engine::Log::Error("login answer without code:", "EVENT_WX_LOGIN");
    return;
  }
  // The login's outcome is the game's: a reply that arrives after the panel is gone still counts.
  engine::Ref<UIPanelPrivacy> panel(this);
  HttpConst::Login(code->get<std::string>(),
                   [panel](const std::string&, const UserInfoEntity&) { OnLoginSuccess(panel.get()); });
}

// Static, with a panel that may be null, so the reward and the balance query do not depend on the
// panel still existing.
void UIPanelPrivacy::OnLoginSuccess(UIPanelPrivacy* panel) {
  TalkingDataAPI::getInstance()->SendEvent(Events::EVENT_UI_LOGIN_CLICK_WX_SUCC, 1);
  UIHintMessage::Show("登录成功", 1);
  if (panel) panel->ClickAgree();
  // The reward is skipped in an audit build and once it has been marked as shown; the balance
  // query below runs regardless.
  if (!SettingsData::IsDebug() && !UserData::IsFirstLoginShown()) {
    // Marked as shown only once it really showed, so a missing template does not cost the reward.
    if (UIManager::OpenUIPrefab("PanelCashReward", true))
      UserData::SetFirstLoginShown();
    else
      engine::Log::Error("first login reward not shown:", "PanelCashReward");
  }
  HttpConst::QueryBalance(nullptr);
}

REGISTER_COMPONENT(UIPanelPrivacy) {
  r.Field("textContent", &UIPanelPrivacy::textContent)
      .Field("objImageSelected", &UIPanelPrivacy::objImageSelected)
      .Field("btnAgree", &UIPanelPrivacy::btnAgree)
      .Method("ClickSelect", &UIPanelPrivacy::ClickSelect)
      .Method("ClickAgree", &UIPanelPrivacy::ClickAgree)
      .Method("ClickDisAgree", &UIPanelPrivacy::ClickDisAgree)
      .Method("ClickAgreeAndWxLogin", &UIPanelPrivacy::ClickAgreeAndWxLogin)
      .Method("ClickPrivacy", &UIPanelPrivacy::ClickPrivacy)
      .Method("ClickAgreement", &UIPanelPrivacy::ClickAgreement);
}
