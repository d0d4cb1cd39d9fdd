#include "shell/UIPanelPrivacy.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "analytics/AnalyticsStandIn.h"
#include "economy/api/HttpConst.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/services/device.h"
#include "shell/ColorUtil.h"
#include "shell/Config.h"
#include "shell/Events.h"
#include "shell/JsonImporterExt.h"
#include "shell/SettingsData.h"
#include "shell/UIHintMessage.h"
#include "shell/UIManager.h"
#include "shell/UserData.h"

namespace {

// "errCode" as a whole number; the host may write it as a number or as a decimal text.
std::optional<long long> ErrCode(const nlohmann::json& doc) {
  auto it = doc.find("errCode");
  if (it == doc.end()) return std::nullopt;
  if (it->is_number_integer()) return it->get<long long>();
  int64_t value = 0;
  if (it->is_string() && JsonImporterExt::TryParseLong(it->get_ref<const std::string&>(), value))
    return value;
  return std::nullopt;
}

}  // namespace

void UIPanelPrivacy::Start() {
  if (engine::Text* t = textContent.get()) {
    const std::string& product = engine::Engine::Get().Get<engine::Device>().productName();
    std::string text = t->text;
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, product);
    t->SetText(std::move(text));
  }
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
  engine::Destroy(node());
}

void UIPanelPrivacy::ClickDisAgree() {
  UserData::DisAgreePrivacy();
  engine::Destroy(node());
}

void UIPanelPrivacy::ClickAgreeAndWxLogin() {
  nlohmann::json request = {{"state", Config::GetConfig(kLoginStateKey, kDefaultLoginState)}};
  Events::SendEvent(Events::EVENT_WX_LOGIN, request.dump());
  RecordAnalyticsEvent(Events::EVENT_UI_LOGIN_CLICK_WX);
}

void UIPanelPrivacy::ClickPrivacy() { SettingsData::OpenPrivacy(); }

void UIPanelPrivacy::ClickAgreement() { SettingsData::OpenAgreement(); }

std::string UIPanelPrivacy::MaskedAnswer(const std::string& text) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  // A text that does not read is shown by its length only: it may still hold the code.
  if (!doc.is_object()) return "<" + std::to_string(text.size()) + " bytes>";
  if (auto it = doc.find("code");
      it != doc.end() && !(it->is_string() && it->get_ref<const std::string&>().empty()))
    *it = "***";
  return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void UIPanelPrivacy::OnWxLoginResult(const engine::EventData& e) {
  const std::string text = e.Text();
  // The authorisation code logs the player in: it never reaches the log.
  engine::Log::Debug("OnWxLoginResult:", MaskedAnswer(text));
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) {
    engine::Log::Error("解析错误", "EVENT_WX_LOGIN");
    return;
  }
  std::optional<long long> err = ErrCode(doc);
  if (!err) {
    engine::Log::Error("login answer without errCode:", "EVENT_WX_LOGIN");
    return;
  }
  if (*err != 0) return;  // the player stays on the panel
  auto code = doc.find("code");
  if (code == doc.end() || !code->is_string() || code->get_ref<const std::string&>().empty()) {
    engine::Log::Error("login answer without code:", "EVENT_WX_LOGIN");
    return;
  }
  // The login's outcome is the game's: a reply that arrives after the panel is gone still counts.
  engine::Ref<UIPanelPrivacy> panel(this);
  HttpConst::Login(code->get<std::string>(),
                   [panel](const std::string&, const UserInfoEntity&) { OnLoginSuccess(panel.get()); });
}

void UIPanelPrivacy::OnLoginSuccess(UIPanelPrivacy* panel) {
  RecordAnalyticsEvent(Events::EVENT_UI_LOGIN_CLICK_WX_SUCC);
  UIHintMessage::Show("登录成功", 1);
  if (panel) panel->ClickAgree();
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
