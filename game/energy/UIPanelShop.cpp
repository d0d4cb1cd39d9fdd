/*
 * Shows what one video earns and pays that amount when the reward arrives. The banner follows
 * OnEnable and OnDisable rather than the close button, so other ways of disabling the panel are
 * covered too.
 */
#include "energy/UIPanelShop.h"

#include <string>

#include "ads/ADManager.h"
#include "engine/core/registry.h"
#include "shell/SettingsData.h"
#include "shell/UserData.h"

void UIPanelShop::OnEnable() {
  if (engine::Text* label = textAmount.get())
    label->SetText("+ " + std::to_string(SettingsData::GetDefaultCountHint()));
  ADManager::ShowBanner();
}

void UIPanelShop::OnDisable() { ADManager::HideBanner(); }

void UIPanelShop::ClickClose() { node()->SetActive(false); }

void UIPanelShop::ClickWatchVideo() {
  engine::Ref<UIPanelShop> self(this);
  // The reward may come long after the request: the point is paid even if the panel has gone.
  ADManager::ShowRewardVideo("", 0, "", [self](int, const std::string&) {
    // Closing depends on the panel still existing; the payment below stays outside this check.
    if (UIPanelShop* shop = self.get()) shop->ClickClose();
    UserData::AddEnergy(SettingsData::GetDefaultCountHint());
  });
}

REGISTER_COMPONENT(UIPanelShop) {
  r.Base<UIPanelBase>()
      .Field("textAmount", &UIPanelShop::textAmount)
      .Method("ClickClose", &UIPanelShop::ClickClose)
      .Method("ClickWatchVideo", &UIPanelShop::ClickWatchVideo);
}
