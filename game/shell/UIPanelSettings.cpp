/*
 * Turns taps on the settings panel into stored switches, opened pages and host calls, and merges
 * the host's WeChat answer into the player record. A switch tap goes through UserData first; the
 * pictures are then redrawn from the stored value, so the panel keeps no switch state of its own.
 * The profile answer arrives later as an event, which is why the panel subscribes in Start and
 * must unsubscribe in OnDestroy. That answer is checked before a copy of the cached record is
 * changed and saved as a whole.
 */
#include "shell/UIPanelSettings.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "ads/ADManager.h"
#include "ads/UIPanelWebview.h"
#include "analytics/TalkingDataAPI.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/services/device.h"
#include "engine/services/web_address.h"
#include "platform/HostBridge.h"
#include "platform/android/AndroidNativeCallback.h"
#include "shell/Config.h"
#include "shell/Events.h"
#include "shell/SettingsData.h"
#include "shell/SoundBG.h"
#include "shell/SoundBase.h"
#include "shell/UIHintMessage.h"
#include "shell/UserData.h"
#include "shell/UserInfoEntity.h"

namespace {

// Sets both pictures from one flag, so exactly one of a pair is active when both are assigned. An
// empty reference is skipped, so a panel with only one of the two pictures still works.
void ShowPair(const engine::Ref<engine::Node>& on, const engine::Ref<engine::Node>& off, bool isOn) {
  if (engine::Node* n = on.get()) n->SetActive(isOn);
  if (engine::Node* n = off.get()) n->SetActive(!isOn);
}

// A missing key and a value of another type both give an empty string: {"openid": 5} reads the
// same as {}. Callers therefore need a single emptiness test and no exception handling.
std::string StringMember(const nlohmann::json& doc, const char* key) {
  auto it = doc.find(key);
  return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void UIPanelSettings::Start() {
  Refresh();
  // The handler captures this, so it must not outlive the panel. The event, owner and name given
  // here are the same three that OnDestroy passes to remove it.
  engine::EventBus::Subscribe(Events::EVENT_WX_LOGIN_INFO, this, "OnWxLoginResult",
                              [this](const engine::EventData& e) { OnWxLoginResult(e); });
}

void UIPanelSettings::OnEnable() { ADManager::ShowBanner(); }

void UIPanelSettings::OnDisable() { ADManager::HideBanner(); }

void UIPanelSettings::OnDestroy() {
  engine::EventBus::Unsubscribe(Events::EVENT_WX_LOGIN_INFO, this, "OnWxLoginResult");
}

void UIPanelSettings::Refresh() {
  ShowPair(objSoundOn, objSoundOff, UserData::GetSound());
  ShowPair(objMusicOn, objMusicOff, UserData::GetMusic());
  ShowPair(objShockOn, objShockOff, UserData::GetShock());
}

void UIPanelSettings::ClickClose() { Close(); }

void UIPanelSettings::ClickSound(bool bOpen) {
  UserData::SetSound(bOpen);
  Refresh();
  // The new value is stored before the sound object is told to check its switch. The object may
  // not exist, in which case the stored value is all that changes.
  if (SoundBase* sound = SoundBase::Instance.get()) sound->CheckSoundSwitch();
}

void UIPanelSettings::ClickMusic(bool bOpen) {
  UserData::SetMusic(bOpen);
  Refresh();
  if (SoundBG* music = SoundBG::Instance.get()) music->CheckMusicSwitch();
}

void UIPanelSettings::ClickShock(bool bShock) {
  UserData::SetShock(bShock);
  Refresh();
}

void UIPanelSettings::ClickRate() { UIHintMessage::Show("敬请期待", 1); }

void UIPanelSettings::ClickFanKui() {
  std::string url = Config::GetConfig(kFeedbackUrlKey, "");
  // The flavour test comes before the address test, so other flavours get the hint without an
  // error in the log. An error is logged only where a feedback page is expected.
  if (!SettingsData::IsMirthwellVelbrook()) {
    UIHintMessage::Show("敬请期待", 1);
    return;
  }
  // Only a checked web address goes to the host's web view.
  if (!engine::IsSafeWebAddress(url)) {
    engine::Log::Error("feedback page missing:", kFeedbackUrlKey);
    UIHintMessage::Show("敬请期待", 1);
    return;
  }
  UIPanelWebview::openUI(url, "意见反馈");
}

void UIPanelSettings::ClickUserSupport(const std::string& supportUrl) {
  Close();
  engine::Engine::Get().Get<engine::Device>().OpenUrl(supportUrl);
}

void UIPanelSettings::ClickShare() {
  HostBridge::Current().Share("快来一起玩");
  TalkingDataAPI::getInstance()->SendEvent(Events::EVENT_UI_MAIN_CLICK_START_CMGAME, 1);
}

void UIPanelSettings::ClickTerms() { SettingsData::OpenAgreement(); }

void UIPanelSettings::ClickPrivacy() { SettingsData::OpenPrivacy(); }

void UIPanelSettings::ClickLoginWeiXin() { Events::SendEvent(Events::EVENT_WX_LOGIN_INFO, "{}"); }

void UIPanelSettings::OnWxLoginResult(const engine::EventData& e) {
  const std::string text = e.Text();
  engine::Log::Debug("OnWxLoginResult:", AndroidNativeCallback::DescribeResult(text));
  // With exceptions turned off, malformed text gives a discarded value instead of throwing. That
  // value is not an object, so the test below rejects it together with valid JSON such as an array
  // or a number.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) {
    engine::Log::Error("解析错误", "EVENT_WX_LOGIN_INFO");
    return;
  }
  UserInfoEntity* user = UserInfoEntity::GetInstance();
  // The record is null until it has been loaded; an answer that arrives before then is dropped.
  if (!user) return;
  std::string openId = StringMember(doc, "openid");
  // An answer without the player's id (a failed profile request) must not blank the saved profile.
  if (openId.empty()) {
    engine::Log::Error("profile answer without openid:", "EVENT_WX_LOGIN_INFO");
    return;
  }
  // The changes go into a copy, so fields the answer does not carry, such as the token and the
  // balances, are kept. SaveToLocal then makes a new shared record from this copy, after which the
  // pointer in user must no longer be used.
  UserInfoEntity record = *user;
  record.openId = openId;
  // A server account id is what signs every later call: only a record without one takes the open id.
  if (record.userId.empty()) record.userId = openId;
  // Unlike the open id, these two are not guarded: an answer with an id but no nickname stores an
  // empty nickname.
  record.nickName = StringMember(doc, "nickname");
  record.headUrl = StringMember(doc, "headimgurl");
  record.SaveToLocal();
}

REGISTER_COMPONENT(UIPanelSettings) {
  r.Base<UIPanelBase>()
      .Field("objMusicOn", &UIPanelSettings::objMusicOn)
      .Field("objMusicOff", &UIPanelSettings::objMusicOff)
      .Field("objSoundOn", &UIPanelSettings::objSoundOn)
      .Field("objSoundOff", &UIPanelSettings::objSoundOff)
      .Field("objShockOn", &UIPanelSettings::objShockOn)
      .Field("objShockOff", &UIPanelSettings::objShockOff)
      .Method("ClickClose", &UIPanelSettings::ClickClose)
      .Method("ClickSound", &UIPanelSettings::ClickSound)
      .Method("ClickMusic", &UIPanelSettings::ClickMusic)
      .Method("ClickShock", &UIPanelSettings::ClickShock)
      .Method("ClickRate", &UIPanelSettings::ClickRate)
      .Method("ClickFanKui", &UIPanelSettings::ClickFanKui)
      .Method("ClickUserSupport", &UIPanelSettings::ClickUserSupport)
      .Method("ClickShare", &UIPanelSettings::ClickShare)
      .Method("ClickTerms", &UIPanelSettings::ClickTerms)
      .Method("ClickPrivacy", &UIPanelSettings::ClickPrivacy)
      .Method("ClickLoginWeiXin", &UIPanelSettings::ClickLoginWeiXin);
}
