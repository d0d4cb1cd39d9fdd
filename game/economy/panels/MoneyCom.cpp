/*
 * Drives a counter whose text is also its state: RefreshUI writes the number through Format and
 * Shown reads it back, so the two must stay inverse for cash and for points. SetTargetCount counts
 * on from the number shown and separately launches a coin or money effect toward the icon. The
 * count alone decides when the caller's callback runs; the effect's own end is only logged.
 */
#include "economy/panels/MoneyCom.h"

#include <cstdlib>
#include <string>

#include "economy/panels/GoldAddAni1.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/core/templates.h"
#include "engine/tween/tween.h"
#include "shell/MyUtility.h"
#include "shell/SettingsData.h"
#include "shell/UIManager.h"

void MoneyCom::Awake() {
  if (!SettingsData::IsDebug()) return;
  if (engine::Node* button = node()->Find("Button")) button->SetActive(false);
}

std::string MoneyCom::Format(int64_t count) const {
  return bCash ? MyUtility::getMoneyString(count) : std::to_string(count);
}

int64_t MoneyCom::Shown() const {
  const engine::Text* t = textMoney.get();
  if (!t) return 0;
  if (bCash) return MyUtility::getMoneyInt(t->text);
  char* end = nullptr;
  const long long value = std::strtoll(t->text.c_str(), &end, 10);
  // Text that is not wholly a number counts as 0: "120" gives 120, "120x" gives 0.
  return end && *end == '\0' ? value : 0;
}

void MoneyCom::RefreshUI(int64_t count) {
  if (engine::Text* t = textMoney.get()) t->SetText(Format(count));
}

// At speed 0.01 a count from 500 to 300 takes 200 * 0.01 = 2 s.
float MoneyCom::CountDuration(float speed, int64_t start, int64_t target) {
  // Counting down takes as long as counting up: a negative duration would end at once.
  return speed * static_cast<float>(std::llabs(target - start));
}

void MoneyCom::SetTargetCount(int64_t countTarget, std::function<void()> onDone, bool bAmount) {
  // A call during a running count replaces its callback; the earlier one is dropped.
  action = std::move(onDone);
  // During a running count this is the number on display, so the new count continues from there
  // without a jump.
  const int64_t start = Shown();
  descr.Kill();
  engine::Ref<MoneyCom> self(this);
  descr = engine::Tween::Float(static_cast<float>(start), static_cast<float>(countTarget),
                               CountDuration(speed, start, countTarget),
                               [self](float value) {
                                 if (MoneyCom* c = self.get()) c->RefreshUI(static_cast<int64_t>(value));
                               })
              .SetEase(engine::Ease::Linear)
              .SetOwner(this)
              .OnComplete([this, countTarget] {
                // The end value is written from the integer because a float is exact for every
                // whole number only up to 16777216; a target of 16777217 would otherwise end as
                // 16777216.
                RefreshUI(countTarget);
                if (action) action();
              });
  const engine::TemplateRef& effect = moneyRate > 0
                                          ? (bAmount ? templateGoldAddAni1 : templateGoldAddAni1Min)
                                          : (bAmount ? templateMoneyAddAni1 : templateMoneyAddAni1Min);
  engine::Node* layer = engine::FindNode("CanvasEffect");
  // The count is already running here, so a missing template or layer costs only the effect.
  if (effect.empty() || !layer) return;
  engine::Node* copy = engine::Templates::Instantiate(effect.path, layer);
  auto* coins = copy ? copy->GetComponent<GoldAddAni1>() : nullptr;
  if (!coins) {
    if (copy) engine::Destroy(copy);
    return;
  }
  // The target has to be in place before the effect's Start, because Play reads it there.
  coins->transTarget = objMoneyImage;
  coins->action = [] { engine::Log::Debug("播放完毕"); };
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
      .Field("templateGoldAddAni1", &MoneyCom::templateGoldAddAni1)
      .Field("templateGoldAddAni1Min", &MoneyCom::templateGoldAddAni1Min)
      .Field("templateMoneyAddAni1", &MoneyCom::templateMoneyAddAni1)
      .Field("templateMoneyAddAni1Min", &MoneyCom::templateMoneyAddAni1Min)
      .Method("ClickOpenTiXian", &MoneyCom::ClickOpenTiXian)
      .Method("ClickOpenDuiHuan", &MoneyCom::ClickOpenDuiHuan);
}
