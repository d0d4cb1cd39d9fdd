#include "shell/SettingsData.h"

#include "ads/AdwSwitchListEntity.h"
#include "ads/UIPanelWebview.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/device.h"
#include "engine/services/random.h"
#include "shell/Config.h"

namespace {

bool AppIdIs(const char* id) { return engine::Engine::Get().Get<engine::Device>().appId() == id; }

// Hosts come from the build's Config document; anything that is not a plain host name (and optional
// port) is refused so that a bad setting cannot turn the page address into something else.
bool IsPlainHost(const std::string& host) {
  if (host.empty()) return false;
  for (char c : host) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
              c == '-' || c == ':';
    if (!ok) return false;
  }
  return true;
}

// Every policy page is served over HTTPS from one of the configured hosts.
std::string PageUrl(const char* hostKey, const char* pathAndQuery) {
  std::string host = Config::GetConfig(hostKey, "");
  if (!IsPlainHost(host)) {
    engine::Log::Error("page host missing:", hostKey);
    return {};
  }
  return "https://" + host + pathAndQuery;
}

// The pages of the web page panel go to the host's web view.
void InPanel(const std::string& url, const char* title) {
  if (!url.empty()) UIPanelWebview::openUI(url, title);
}

void InBrowser(const std::string& url) {
  if (!url.empty()) engine::Engine::Get().Get<engine::Device>().OpenUrl(url);
}

}  // namespace

bool SettingsData::IsProductionLorvane() { return AppIdIs("com.tarnwick.idiom.lorvane"); }
bool SettingsData::IsProductionZanthe() { return AppIdIs("com.tarnwick.idiom.zanthe"); }
bool SettingsData::IsMirthwellQuellmoor() { return AppIdIs("com.quellmoor.mirthwell"); }
bool SettingsData::IsProductionPellaton() { return AppIdIs("com.tarnwick.idiom.pellaton"); }
bool SettingsData::IsProcutionDravik() { return AppIdIs("com.tarnwick.idiom.brontal"); }
bool SettingsData::IsMirthwellVelbrook() { return AppIdIs("com.tarnwick.mirthwell"); }

bool SettingsData::IsOpenAD() {
  if (engine::Engine::Get().Get<engine::Device>().platform() == engine::PlatformKind::Editor) return false;
  return !IsProductionPellaton();
}

bool SettingsData::IsDebug() {
  if (!Config::GetConfig(Config::Release, false)) return true;
  return AdwSwitchListEntity::GetInstance().IsAuditVersion();
}

void SettingsData::OpenPrivacy() {
  if (IsProductionLorvane())
    InPanel(PageUrl(Config::staticHostLorvane, "/lrvqa/privacy_lrvqa.html"), "隐私政策");
  else if (IsProductionZanthe())
    InPanel(PageUrl(Config::docHostZanthe, "/doc/privacy_zanthe.html"), "隐私政策");
  else if (IsMirthwellQuellmoor())
    InBrowser(PageUrl(Config::docHost, "/doc/privacy_brain.html?t=20220110"));
  else
    InPanel(PageUrl(Config::docHost, "/doc/privacy.html"), "隐私政策");
}

void SettingsData::OpenAgreement() {
  if (IsProductionLorvane())
    InPanel(PageUrl(Config::staticHostLorvane, "/lrvqa/agreement_lrvqa.html"), "用户协议");
  else if (IsProductionZanthe())
    InPanel(PageUrl(Config::docHostZanthe, "/doc/agreement_zanthe.html"), "用户协议");
  else
    InBrowser(PageUrl(Config::docHost, "/doc/agreement.html"));
}

int SettingsData::GetRewardScore(int level) {
  return engine::Engine::Get().Get<engine::Random>().Range(200, 800);
}
