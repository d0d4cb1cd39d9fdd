#include "economy/panels/UIPanelCashReward.h"

#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "shell/SoundBase.h"
#include "shell/UIManager.h"

void UIPanelCashReward::Start() { ShowPage(false); }

void UIPanelCashReward::ShowPage(bool result) {
  if (engine::Node* page = objGetPage.get()) page->SetActive(!result);
  if (engine::Node* page = objResultPage.get()) page->SetActive(result);
}

void UIPanelCashReward::ClickGetCash() {
  hasClick = true;
  ShowPage(true);
  if (SoundBase* sound = SoundBase::Instance.get()) sound->PlaySound(sound->coin);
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
