/*
 * Fixes the reward when the panel is shown and pays it out through one of two buttons. Both end in
 * Grant, which starts the gain animation and then books the score; the double path gets there only
 * from the video's callback.
 */
#include "levels/UIPanelCorrect.h"

#include "ads/ADConst.h"
#include "ads/ADManager.h"
#include "economy/panels/UIPanelAddAnimation.h"
#include "engine/core/registry.h"
#include "shell/SettingsData.h"
#include "shell/UserData.h"

void UIPanelCorrect::OnEnable() {
  scoreGet = SettingsData::GetRewardScore(UserData::GetCurrentLevel());
  if (engine::Text* t = scoreText.get()) t->SetText(std::to_string(scoreGet));
}

void UIPanelCorrect::Grant(int amount, bool bDouble) {
  // Shown before the score is added, so the overlay receives the totals from before the gain. It
  // gets the single amount and the flag, while the books get the product: 50 doubled is passed as
  // 50 and added as 100.
  UIPanelAddAnimation::Show(UserData::GetTotalScore(), UserData::GetTotalCash(), amount, bDouble, false,
                            nullptr);
  const int total = bDouble ? 2 * amount : amount;
  UserData::AddTotalScore(total);
  UserData::AddLevelScore(UserData::GetCurrentLevel(), total);
}

void UIPanelCorrect::ClickContiune() {
  // The panel hides after paying, so this stops a second press from paying again.
  if (!node()->activeInHierarchy()) return;
  Grant(scoreGet, false);
  node()->SetActive(false);
}

void UIPanelCorrect::ClickDouble() {
  if (!node()->activeInHierarchy()) return;
  // The reward may come back later: it carries the amount and reaches the panel through a handle.
  engine::Ref<engine::Node> panel(node());
  const int amount = scoreGet;
  ADManager::ShowRewardVideo(ADConst::DOUBLE_SCORE_CODE_ID, 0, ADConst::DOUBLE_SCORE_CODE_ID,
                             [panel, amount](int, const std::string&) {
                               Grant(amount, true);
                               if (engine::Node* n = panel.get()) n->SetActive(false);
                             });
}

REGISTER_COMPONENT(UIPanelCorrect) {
  r.Field("scoreText", &UIPanelCorrect::scoreText)
      .Method("ClickContiune", &UIPanelCorrect::ClickContiune)
      .Method("ClickDouble", &UIPanelCorrect::ClickDouble);
}
