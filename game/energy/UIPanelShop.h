// The shop panel ("PanelShop"): one rewarded video buys one energy point. The bottom banner shows
// while the panel is open. A panel of the usual kind (UIPanelBase), so it can also slide out.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "shell/UIPanelBase.h"

class UIPanelShop : public UIPanelBase {
 public:
  engine::Ref<engine::Text> textAmount;  ///< the reward label "+ 1" (optional)

  /// Writes the reward label and asks for the banner.
  void OnEnable() override;
  /// Hides the banner.
  void OnDisable() override;

  /// Hides the panel directly (its back-stack entry stays until the next purge).
  void ClickClose();
  /// Asks for a rewarded video; the reward closes the panel and pays one point.
  void ClickWatchVideo();
};
