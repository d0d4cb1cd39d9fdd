#include "ads/ADManager.h"

#include <string>

#include "ads/ConfigManager.h"
#include "engine/core/log.h"
#include "platform/HostBridge.h"
#include "shell/SettingsData.h"

int ADManager::sBannerType = -1;

bool ADManager::IsActive() { return SettingsData::IsOpenAD() && !SettingsData::IsDebug(); }

// No ad network is wired in yet, so even where ads would run the requests end as in a build without
// them; the log lines say so.

void ADManager::ShowBanner() {
  if (!IsActive()) return;
  engine::Log::Debug(std::string(logName) + ":ShowBanner", "no ad network");
}

void ADManager::HideBanner() {
  if (!IsActive()) return;
  engine::Log::Debug(std::string(logName) + ":HideBanner", "no ad network");
}

void ADManager::ShowFullVideo() {
  if (!IsActive()) return;
  engine::Log::Debug(std::string(logName) + ":ShowFullVideo", "no ad network");
}

void ADManager::ShowRewardVideo(const std::string& codeId, int type, const std::string& strParam,
                                RewardCallback act) {
  // The network is chosen (and the platform side told) on every rewarded request, except where the
  // product has no ads at all: then nothing ad-related reaches the host.
  if (SettingsData::IsOpenAD()) GetRewardType();
  if (IsActive()) engine::Log::Debug(std::string(logName) + ":ShowRewardVideo", "no ad network, granted");
  if (act) act(type, strParam);
}

void ADManager::ShowInteraction() {}

int ADManager::GetBottomBannerType() {
  int key = ConfigManager::getInstance()->getBannerKeyByWeight();
  SetFutureTypeJava(key);
  return key;
}

int ADManager::GetRewardType() {
  int key = ConfigManager::getInstance()->getRewardKeyByWeight();
  SetFutureTypeJava(key);
  return key;
}

void ADManager::SetFutureTypeJava(int type) { HostBridge::Current().SetFutureType(type); }
