/*
 * Shows the banner for a timed countdown and hides it at the end or on a tap. StartShow and
 * ClickClose both stop the countdown held in descr, so one run cannot interfere with the next.
 * Update writes the level text independently of the countdown.
 */
#include "economy/panels/UIBannerRedbagHint.h"

#include <cmath>
#include <string>

#include "economy/panels/RedbagHints.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"
#include "shell/SettingsData.h"
#include "shell/UserData.h"

void UIBannerRedbagHint::Update() {
  if (engine::Text* t = textHint.get()) t->SetText(RedbagBannerHint(UserData::GetCurrentLevel()));
}

void UIBannerRedbagHint::StartShow() {
  node()->SetActive(!SettingsData::IsDebug());
  // An older countdown left running would hide the banner at its own end and cut the new one
  // short.
  descr.Kill();
  engine::Ref<engine::Text> seconds(textTimeSeconds.get());
  auto show = [seconds](float value) {
    // Rounding up shows 9.2 s left as "10秒", and "0秒" only at the very end.
    if (engine::Text* t = seconds.get())
      t->SetText(std::to_string(static_cast<int>(std::ceil(value))) + "秒");
  };
  show(kShowSeconds);
  // Start value and duration are equal, so with linear easing the value is the seconds left.
  descr = engine::Tween::Float(kShowSeconds, 0, kShowSeconds, show)
              .SetEase(engine::Ease::Linear)
              .SetOwner(this)
              .OnComplete([this] { node()->SetActive(false); });
}

void UIBannerRedbagHint::ClickClose() {
  node()->SetActive(false);
  descr.Kill();
}

void UIBannerRedbagHint::CheckShowRedbagHint(engine::Node* obj) {
  if (!obj) return;
  // Hidden banners must be included, since the banner deactivates its own node after each
  // countdown.
  if (auto* banner = obj->GetComponentInChildren<UIBannerRedbagHint>(true)) banner->StartShow();
}

REGISTER_COMPONENT(UIBannerRedbagHint) {
  r.Field("textHint", &UIBannerRedbagHint::textHint)
      .Field("textTimeSeconds", &UIBannerRedbagHint::textTimeSeconds)
      .Method("StartShow", &UIBannerRedbagHint::StartShow)
      .Method("ClickClose", &UIBannerRedbagHint::ClickClose);
}
