/*
 * Sends the player from the prompt into a level in two steps: the play panel opens first, then a
 * delayed call presses start on the main menu. The startPending_ flag spans the gap between them.
 */
#include "idiom/UIPanelHintUpgrade.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"
#include "shell/UIManager.h"
#include "shell/UIPanelMain.h"
#include "shell/UserData.h"

void UIPanelHintUpgrade::ClickStartGame() {
  if (startPending_) return;
  // Checked before the flag is set, so a refusal for lack of energy leaves the button usable.
  if (UserData::GetEnergy() <= 0) {
    UIManager::OpenUI("PanelEnergyEmpty", false);
    return;
  }
  startPending_ = true;
  UIManager::OpenUI("PanelGame", true);
  engine::Tween::DelayedCall(
      kStartDelay,
      [this] {
        // Cleared before the menu is looked up, so a missing menu does not leave the button
        // blocked.
        startPending_ = false;
        if (UIPanelMain* menu = UIPanelMain::Instance.get())
          menu->ClickStartGame();
        else
          engine::Log::Error("UIPanelHintUpgrade start:", "no main menu");
      },
      this);
}

void UIPanelHintUpgrade::ClickClose() { node()->SetActive(false); }

REGISTER_COMPONENT(UIPanelHintUpgrade) {
  r.Field("textHeroTitle", &UIPanelHintUpgrade::textHeroTitle)
      .Field("textNextHeroHint", &UIPanelHintUpgrade::textNextHeroHint)
      .Field("textRemainLevel", &UIPanelHintUpgrade::textRemainLevel)
      .Field("textTiXianHint", &UIPanelHintUpgrade::textTiXianHint)
      .Method("ClickStartGame", &UIPanelHintUpgrade::ClickStartGame)
      .Method("ClickClose", &UIPanelHintUpgrade::ClickClose)
      .Method("Refresh", &UIPanelHintUpgrade::Refresh)
      .Method("RefreshHeroName", &UIPanelHintUpgrade::RefreshHeroName);
}
