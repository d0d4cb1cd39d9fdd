/*
 * Shows and hides banners through HostBridge while tracking, per adapter, whether a banner should
 * return after a pause. Awake and OnDestroy keep a list of live adapters, which HideBannerExpress
 * walks to clear their flags.
 */
#include "ads/HostBannerAdapter.h"

#include <algorithm>
#include <vector>

#include "engine/core/node.h"
#include "platform/HostBridge.h"

namespace {

// The list does not own its adapters, so each must leave it in OnDestroy before its pointer goes
// stale.
std::vector<HostBannerAdapter*>& hostBannerAdapters() {
  static std::vector<HostBannerAdapter*> adapters;
  return adapters;
}

}  // namespace

void HostBannerAdapter::Awake() {
  node()->dontDestroyOnLoad = true;
  hostBannerAdapters().push_back(this);
}

void HostBannerAdapter::OnDestroy() { std::erase(hostBannerAdapters(), this); }

void HostBannerAdapter::OnApplicationPause(bool paused) {
  // Calls the host directly, not HideBannerExpress, so hasShowBanner survives the pause and the
  // resume knows what to show. The resume uses the fixed sizes "600" and "0", not those of the
  // earlier call.
  if (paused)
    HostBridge::Current().HideBanner();
  else if (hasShowBanner)
    ShowBannerExpress(lastBannerCodeId, "600", "0");
}

void HostBannerAdapter::ShowBannerExpress(const std::string& codeId, const std::string& widthString,
                                          const std::string& heightString) {
  lastBannerCodeId = codeId;
  HostBridge::Current().ShowBanner(codeId, widthString, heightString);
  hasShowBanner = true;
}

void HostBannerAdapter::HideBannerExpress() {
  HostBridge::Current().HideBanner();
  for (HostBannerAdapter* adapter : hostBannerAdapters()) adapter->hasShowBanner = false;
}

void HostBannerAdapter::ShowInteractionExpress(const std::string& codeId, const std::string& widthString,
                                               const std::string& heightString) {
  HostBridge::Current().ShowInteraction(codeId, widthString, heightString);
}
