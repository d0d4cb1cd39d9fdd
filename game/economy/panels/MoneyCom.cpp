#include "economy/panels/MoneyCom.h"

#include <string>

#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "shell/MyUtility.h"
#include "shell/SettingsData.h"
#include "shell/UIManager.h"

void MoneyCom::Awake() {
  if (!SettingsData::IsDebug()) return;
  if (engine::Node* button = node()->Find("Button")) button->SetActive(false);
}

void MoneyCom::RefreshUI(int64_t count) {
  if (engine::Text* t = textMoney.get())
    t->SetText(bCash ? MyUtility::getMoneyString(count) : std::to_string(count));
}

void MoneyCom::ClickOpenTiXian() {
  if (!SettingsData::IsDebug()) UIManager::OpenUI("PanelTiXian", false);
}

void MoneyCom::ClickOpenDuiHuan() {
  if (!SettingsData::IsDebug()) UIManager::OpenUI("PanelDuiHuan", false);
}

REGISTER_COMPONENT(MoneyCom) {
  r.Field("objMoneyImage", &MoneyCom::objMoneyImage)
      .Field("textMoney", &MoneyCom::textMoney)
      .Field("speed", &MoneyCom::speed)
      .Field("moneyRate", &MoneyCom::moneyRate)
      .Field("bCash", &MoneyCom::bCash)
      .Method("ClickOpenTiXian", &MoneyCom::ClickOpenTiXian)
      .Method("ClickOpenDuiHuan", &MoneyCom::ClickOpenDuiHuan);
}
