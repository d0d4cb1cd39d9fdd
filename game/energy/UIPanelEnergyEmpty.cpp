/*
 * Trades a rewarded video for a fixed amount of energy. A press on the get button requests the
 * video; when the reward arrives, the callback goes through OnReward if the panel still exists and
 * credits the energy directly if not. OnReward leaves payment and closing to the end of the icon
 * animation, so both routes pay the same constant once.
 */
#include "energy/UIPanelEnergyEmpty.h"

#include <string>
#include <string_view>

#include "ads/ADConst.h"
#include "ads/ADManager.h"
#include "analytics/TalkingDataAPI.h"
#include "economy/panels/UIBannerRedbagHint.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "shell/Events.h"
#include "shell/MyUtility.h"
#include "shell/UIManager.h"
#include "shell/UserData.h"

void UIPanelEnergyEmpty::Start() {
  // The label is built from the constant that is also paid, so text and payment agree: a value of
  // 2 gives "+2".
  if (engine::Text* label = textEnergyCount.get())
    label->SetText("+" + std::to_string(UserData::ENERGY_COUNT_PER_TIME));
}

void UIPanelEnergyEmpty::OnEnable() { UIBannerRedbagHint::CheckShowRedbagHint(node()); }

void UIPanelEnergyEmpty::ClickGetEnergy() {
  TalkingDataAPI::getInstance()->SendEvent(Events::EVENT_UI_ENERGY_CLICK_GET, 1);
  engine::Ref<UIPanelEnergyEmpty> self(this);
  // The reward may come long after the request: it reaches the panel only if it still exists.
  ADManager::ShowRewardVideo(ADConst::ADD_ENGERY, 0, ADConst::ADD_ENGERY, [self](int, const std::string&) {
    if (UIPanelEnergyEmpty* panel = self.get())
      panel->OnReward();
    else
      UserData::AddEnergy(UserData::ENERGY_COUNT_PER_TIME);
  });
}

void UIPanelEnergyEmpty::OnReward() {
  engine::Ref<UIPanelEnergyEmpty> self(this);
  // The points are paid when the icon lands, whether or not the panel is still there.
  auto pay = [self] {
    UserData::AddEnergy(UserData::ENERGY_COUNT_PER_TIME);
    // Closing goes through ClickClose, so a reward also sends the close event.
    if (UIPanelEnergyEmpty* panel = self.get()) panel->ClickClose();
  };
  engine::Node* icon = objEnergy.get();
  // With no icon there is no animation to call pay at its end, so it runs here at once and the
  // player still gets the energy.
  if (!icon) {
    engine::Log::Error("UIPanelEnergyEmpty:", "missing objEnergy");
    pay();
    return;
  }
  MyUtility::PlayScaleAnimator(icon, icon, pay, 2.0f, 0.5f);
}

void UIPanelEnergyEmpty::ClickClose() {
  UIManager::CloseUI(node());
  TalkingDataAPI::getInstance()->SendEvent(Events::EVENT_UI_ENERGY_CLICK_CLOSE, 1);
}

REGISTER_COMPONENT(UIPanelEnergyEmpty) {
  r.Field("objEnergy", &UIPanelEnergyEmpty::objEnergy)
      .Field("textEnergyCount", &UIPanelEnergyEmpty::textEnergyCount)
      .Method("ClickGetEnergy", &UIPanelEnergyEmpty::ClickGetEnergy)
      .Method("ClickClose", &UIPanelEnergyEmpty::ClickClose);
}
