/*
 * Draws the energy count and countdown from UserData and keeps no energy value of its own. Update
 * compares the store's change count with `shownChanges_` and redraws only on a difference, while
 * the gain event calls the same RefreshUI directly.
 */
#include "energy/EnergyComponent.h"

#include <algorithm>
#include <string>

#include "energy/SettingTimer.h"
#include "engine/core/event_bus.h"
#include "engine/core/registry.h"
#include "shell/Events.h"
#include "shell/MyUtility.h"
#include "shell/UIManager.h"
#include "shell/UserData.h"

void EnergyComponent::Awake() { SettingTimer::getInstance(); }

void EnergyComponent::Start() {
  RefreshUI();
  engine::EventBus::Subscribe(Events::ENERGY_CHANGED_ADD, this, "RefreshUI",
                              [this](const engine::EventData&) { RefreshUI(); });
}

void EnergyComponent::Update() {
  if (UserData::ChangeCount() != shownChanges_) RefreshUI();
}

void EnergyComponent::OnDestroy() { engine::EventBus::UnsubscribeAll(this); }

void EnergyComponent::RefreshUI() {
  // Taken before the values are read, so a later store gives a different count and the next Update
  // redraws.
  shownChanges_ = UserData::ChangeCount();
  if (engine::Text* count = textCount.get()) count->SetText(std::to_string(UserData::GetEnergy()));
  const bool full = UserData::IsFullEnergy();
  if (engine::Node* add = btnAdd.get()) add->SetActive(!full);
  engine::Text* hint = textHint.get();
  if (!hint) return;
  if (full) {
    hint->SetText("已满");
    return;
  }
  // With no stored time the default 0 is shown, and a negative value is held at 0. For example,
  // 125 seconds split into 2 minutes and 5 seconds.
  const int t = std::max(0, UserData::GetLastEnergyTime(0));
  hint->SetText(MyUtility::FormatTime(t / 60) + ":" + MyUtility::FormatTime(t % 60));
}

void EnergyComponent::ClickAdd() { UIManager::OpenUI("PanelEnergyEmpty", false); }

REGISTER_COMPONENT(EnergyComponent) {
  r.Field("objEnergy", &EnergyComponent::objEnergy)
      .Field("textCount", &EnergyComponent::textCount)
      .Field("textHint", &EnergyComponent::textHint)
      .Field("btnAdd", &EnergyComponent::btnAdd)
      .Method("RefreshUI", &EnergyComponent::RefreshUI)
      .Method("ClickAdd", &EnergyComponent::ClickAdd);
}
