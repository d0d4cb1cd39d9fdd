// The banner half shared by the ad adapters that show banners through the host's platform side
// ("showBanner"/"hideBanner" of FutureManager). The host has one banner slot for all of them, so a
// hide through any adapter ends the "shown" state of every one: a resume never brings back a banner
// that was hidden.
#pragma once

#include <string>

#include "ads/AdRewardSlot.h"
#include "engine/core/component.h"

class HostBannerAdapter : public engine::Component {
 public:
  std::string lastBannerCodeId;  ///< the code of the last banner shown
  bool hasShowBanner = false;    ///< a banner of this adapter is up
  AdRewardSlot reward;           ///< the pending reward of this route

  /// Keeps the object across scene changes and joins the adapters sharing the host's banner.
  void Awake() override;
  /// Leaves the shared banner.
  void OnDestroy() override;
  /// The host hides banners in the background; a banner that was up comes back on return.
  void OnApplicationPause(bool paused) override;

  /// "showBanner" with the code and size texts.
  void ShowBannerExpress(const std::string& codeId, const std::string& widthString,
                         const std::string& heightString);
  /// "hideBanner"; no adapter counts its banner as shown any more.
  void HideBannerExpress();
  /// "showInteraction" with the code and size texts.
  void ShowInteractionExpress(const std::string& codeId, const std::string& widthString,
                              const std::string& heightString);
};
