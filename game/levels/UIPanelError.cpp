/*
 * Hides the panel on continue; the hint button only passes a video request to the ad manager, so
 * the panel's state does not change.
 */
#include "levels/UIPanelError.h"

#include "ads/ADConst.h"
#include "ads/ADManager.h"
#include "engine/core/registry.h"

void UIPanelError::ClickContinue() { node()->SetActive(false); }

void UIPanelError::ClickHint() {
  ADManager::ShowRewardVideo(ADConst::HINT_CODE_ID, 0, ADConst::HINT_CODE_ID, [](int, const std::string&) {});
}

REGISTER_COMPONENT(UIPanelError) {
  r.Method("ClickContinue", &UIPanelError::ClickContinue).Method("ClickHint", &UIPanelError::ClickHint);
}
