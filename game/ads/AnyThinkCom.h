// The ad mediation SDK (TopOn/AnyThink): every request goes here when the local configuration says
// "bUseTopOnSDK". Every SDK notice is handled on the main loop; a rewarded video pays its request
// once, at its play end, and the next one is preloaded.
#pragma once

#include "ads/AdRewardSlot.h"
#include "engine/core/component.h"

class AnyThinkCom : public engine::Component {
 public:
  static engine::Ref<AnyThinkCom> instance;  ///< the live adapter
  /// The live adapter, or a new one on its own object "AnyThinkCom".
  static AnyThinkCom* GetInstance();

  bool bShowBanner = false;  ///< a banner is wanted
  AdRewardSlot reward;       ///< the pending reward

  void Awake() override;
  /// Starts the SDK when the mediation is in use.
  void Start() override;

  void initSDK();
  void LoadBannerAd();
  void ShowBannerAd();
  void removeBannerAd();
  void hideBannerAd();
  void LoadFullAd();
  void ShowFullAd();
  void LoadRewardAd();
  bool isReady();
  void ShowRewardVideo();
  void cleanad();

 private:
  bool rewardListenerSet_ = false;
  bool bannerListenerSet_ = false;
  bool fullListenerSet_ = false;
};

/// Left from the SDK's plug-in glue: its callback hook does nothing.
class ATAdWrapper {
 public:
  template <class Callback, class Dict>
  static void InvokeCallback(const Callback&, const Dict&) {}
};
