// The settings panel ("PanelSettings"): sound, music and vibration switches, policy pages, feedback,
// sharing and the WeChat profile. A banner ad shows while it is shown.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event_bus.h"
#include "shell/UIPanelBase.h"

class UIPanelSettings : public UIPanelBase {
 public:
  /// Config key of the feedback page address (Mirthwell Velbrook only).
  static constexpr const char* kFeedbackUrlKey = "feedbackUrl";

  engine::Ref<engine::Node> objMusicOn, objMusicOff;  ///< music switch pictures
  engine::Ref<engine::Node> objSoundOn, objSoundOff;  ///< sound switch pictures
  engine::Ref<engine::Node> objShockOn, objShockOff;  ///< vibration switch pictures

  /// Refreshes the pictures; listens for the host's profile answer.
  void Start() override;
  /// Shown: the banner ad.
  void OnEnable() override;
  /// Hidden: no banner.
  void OnDisable() override;
  /// Stops listening.
  void OnDestroy() override;

  /// Shows the "on" or "off" picture of each switch as stored.
  void Refresh();

  void ClickClose();                                     ///< closes with the slide-out
  void ClickSound(bool bOpen);                           ///< sound effects on or off
  void ClickMusic(bool bOpen);                           ///< music on or off
  void ClickShock(bool bShock);                          ///< vibration on or off
  void ClickRate();                                      ///< "敬请期待"
  void ClickFanKui();                                    ///< feedback page, or "敬请期待"
  void ClickUserSupport(const std::string& supportUrl);  ///< closes and opens the address in the browser
  void ClickShare();                                     ///< the host's share sheet
  void ClickTerms();                                     ///< the user agreement
  void ClickPrivacy();                                   ///< the privacy page
  void ClickLoginWeiXin();                               ///< asks the host for the WeChat profile

  /// The host's profile answer (JSON text): copied into the cached user record and saved.
  void OnWxLoginResult(const engine::EventData& e);
};
