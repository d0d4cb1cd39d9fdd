/*
 * Routes each ad request to a network adapter. Banner, full-screen and rewarded requests are gated
 * by IsActive(), then go to AnyThinkCom when mediation is configured, otherwise to a direct
 * adapter: picked by weight for banners and rewards, MyByteCode for full-screen videos.
 * sBannerType carries the choice from ShowBanner to HideBanner, while a rewarded request leaves
 * its callback in the chosen adapter's reward slot before loading starts.
 */
#include "ads/ADManager.h"

#include <string>

#include "ads/AnyThinkCom.h"
#include "ads/ConfigManager.h"
#include "ads/GDTCom.h"
#include "ads/JooMobCom.h"
#include "ads/MDCom.h"
#include "ads/MyByteCode.h"
#include "engine/core/log.h"
#include "platform/HostBridge.h"
#include "shell/Config.h"
#include "shell/SettingsData.h"

int ADManager::sBannerType = -1;

namespace {

bool UsesMediation() { return Config::GetConfig(Config::bUseTopOnSDK, false); }

std::string PlacementCode(const char* key) { return Config::GetConfig(key, std::string()); }

void LogAds(const std::string& text) { engine::Log::Debug(std::string(ADManager::logName) + text); }

}  // namespace

bool ADManager::IsActive() { return SettingsData::IsOpenAD() && !SettingsData::IsDebug(); }

void ADManager::ShowBanner() {
  if (!IsActive()) return;
  if (UsesMediation()) {
    AnyThinkCom::GetInstance()->LoadBannerAd();
    return;
  }
  // Kept because GetBottomBannerType() asks for a key by weight on each call; HideBanner must
  // reach the adapter that showed the banner, not a new pick.
  sBannerType = GetBottomBannerType();
  switch (sBannerType) {
    case TYPE_GDT:
      GDTCom::GetInstance()->ShowBannerExpress(PlacementCode(Config::gdtBannerID), "600", "0");
      break;
    case TYPE_JOOMOB:
      JooMobCom::GetInstance()->ShowBannerExpress(PlacementCode(Config::joomobBannerID), "600", "0");
      break;
    default:
      MyByteCode::GetInstance()->ShowBannerExpress(PlacementCode(Config::csjBannerID), "600", "0");
      break;
  }
}

void ADManager::HideBanner() {
  if (!IsActive()) return;
  if (UsesMediation()) {
    AnyThinkCom::GetInstance()->removeBannerAd();
    return;
  }
  // Before any weighted banner the value is -1, which lands in default, so the hide goes to
  // MyByteCode.
  switch (sBannerType) {
    case TYPE_GDT:
      GDTCom::GetInstance()->HideBannerExpress();
      break;
    case TYPE_JOOMOB:
      JooMobCom::GetInstance()->HideBannerExpress();
      break;
    default:
      MyByteCode::GetInstance()->HideBannerExpress();
      break;
  }
}

void ADManager::ShowFullVideo() {
  if (!IsActive()) return;
  if (UsesMediation()) {
    AnyThinkCom::GetInstance()->LoadFullAd();
    return;
  }
  LogAds(":ShowFullVideo");
  MyByteCode::GetInstance()->LoadFullScreenVideoAd(PlacementCode(Config::csjFullID));
  LogAds(":ShowFullVideo End");
}

void ADManager::ShowRewardVideo(const std::string& codeId, int type, const std::string& strParam,
                                RewardCallback act) {
  // The network is chosen (and the platform side told) on every rewarded request, except where the
  // product has no ads at all: then nothing ad-related reaches the host.
  const int rewardType = SettingsData::IsOpenAD() ? GetRewardType() : TYPE_CSJ;
  // The TYPE_CSJ fallback above never reaches the switch, since IsOpenAD() being false makes
  // IsActive() false too. The callback runs here before ShowRewardVideo returns, so callers must
  // be ready for it at once; the null check is needed because calling an empty std::function
  // throws.
  if (!IsActive()) {
    if (act) act(type, strParam);
    return;
  }
  (void)codeId;  // the placement comes from the local configuration
  if (UsesMediation()) {
    AnyThinkCom* mediation = AnyThinkCom::GetInstance();
    // Stored before showing or loading, so a reward notice finds the callback however early it
    // comes. Store overwrites: a second request made before the first is paid drops the first
    // callback.
    mediation->reward.Store(std::move(act), type, strParam);
    if (mediation->isReady())
      mediation->ShowRewardVideo();
    else
      mediation->LoadRewardAd();
    return;
  }
  switch (rewardType) {
    case TYPE_GDT: {
      const std::string code = PlacementCode(Config::gdtRewardID);
      LogAds(":ShowRewardVideo codeId:" + code);
      GDTCom* gdt = GDTCom::GetInstance();
      gdt->reward.Store(std::move(act), type, strParam);
      gdt->LoadRewardAd(code);
      break;
    }
    case TYPE_JOOMOB: {
      const std::string code = PlacementCode(Config::joomobRewardID);
      LogAds(":ShowRewardVideo codeId:" + code);
      JooMobCom* joomob = JooMobCom::GetInstance();
      joomob->reward.Store(std::move(act), type, strParam);
      joomob->LoadRewardAd(code);
      break;
    }
    case TYPE_MD: {
      LogAds(":ShowRewardVideo codeId empty");
      MDCom* md = MDCom::GetInstance();
      md->reward.Store(std::move(act), type, strParam);
      md->LoadRewardAd("");
      break;
    }
    // Takes TYPE_CSJ and also any key outside the known types, so an unexpected key still leads to
    // a request.
    default: {
      const std::string code = PlacementCode(Config::csjRewardID);
      LogAds(":ShowRewardVideo codeId:" + code);
      MyByteCode* csj = MyByteCode::GetInstance();
      csj->reward.Store(std::move(act), type, strParam);
      csj->LoadRewardAd(code);
      break;
    }
  }
  LogAds(":ShowRewardVideo End");
}

void ADManager::ShowInteraction() {
  if (IsActive()) MyByteCode::GetInstance()->HideBannerExpress();
}

int ADManager::GetBottomBannerType() {
  int key = ConfigManager::getInstance()->getBannerKeyByWeight();
  SetFutureTypeJava(key);
  return key;
}

int ADManager::GetRewardType() {
  int key = ConfigManager::getInstance()->getRewardKeyByWeight();
  // Reported before the key is returned, so the host is told the type before the adapter gets its
  // load request.
  SetFutureTypeJava(key);
  return key;
}

void ADManager::SetFutureTypeJava(int type) { HostBridge::Current().SetFutureType(type); }
