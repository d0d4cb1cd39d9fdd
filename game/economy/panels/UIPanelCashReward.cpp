/*
 * Pays a fixed reward once and switches between two pages according to whether the payment has
 * gone through. ClickGetCash either adds to the local cash at once or asks the server and waits
 * for its reply, with credited_ and crediting_ guarding both the payment and the page change.
 */
#include "economy/panels/UIPanelCashReward.h"

#include <string>

#include "economy/api/HttpConst.h"
#include "engine/core/event_bus.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "shell/Events.h"
#include "shell/SettingsData.h"
#include "shell/SoundBase.h"
#include "shell/UIManager.h"
#include "shell/UserData.h"

void UIPanelCashReward::Start() { ShowPage(false); }

void UIPanelCashReward::ShowPage(bool result) {
  if (engine::Node* page = objGetPage.get()) page->SetActive(!result);
  if (engine::Node* page = objResultPage.get()) page->SetActive(result);
}

void UIPanelCashReward::ClickGetCash() {
  hasClick = true;
  if (SoundBase* sound = SoundBase::Instance.get()) sound->PlaySound(sound->coin);
  if (credited_) {
    ShowPage(true);
    return;
  }
  // This comes after the credited_ test, so a press after a finished credit still reaches the
  // result page.
  if (crediting_) return;  // one credit, however often it is pressed
  if (!SettingsData::IsProductionLorvane()) {
    UserData::AddTotalCash(kRewardCash);
    credited_ = true;
    ShowPage(true);
    return;
  }
  // Set before the request goes out, so a callback that runs at once cannot have its reset
  // overwritten.
  crediting_ = true;
  engine::Ref<UIPanelCashReward> self(this);
  HttpConst::AddBalance(
      kRewardTask, 0, kRewardCash,
      [self](const std::string&, const AddBalanceEntity&) {
        // Published before the panel is looked up, because the balance has changed even if the
        // panel was destroyed meanwhile.
        engine::EventBus::Publish(Events::CASH_CHANGED);
        if (UIPanelCashReward* panel = self.get()) {
          panel->credited_ = true;
          panel->ShowPage(true);
        }
      },
      {},
      [self] {
        // A refusal or a failure leaves the receive page, to be pressed again.
        if (UIPanelCashReward* panel = self.get()) panel->crediting_ = false;
      });
}

void UIPanelCashReward::ClickOpenTiXian() {
  UIManager::OpenUI("PanelTiXian", false);
  engine::Destroy(node());
}

void UIPanelCashReward::ClickClose() { engine::Destroy(node()); }

REGISTER_COMPONENT(UIPanelCashReward) {
  r.Field("objGetPage", &UIPanelCashReward::objGetPage)
      .Field("objResultPage", &UIPanelCashReward::objResultPage)
      .Field("hasClick", &UIPanelCashReward::hasClick)
      .Method("ClickGetCash", &UIPanelCashReward::ClickGetCash)
      .Method("ClickOpenTiXian", &UIPanelCashReward::ClickOpenTiXian)
      .Method("ClickClose", &UIPanelCashReward::ClickClose);
}
