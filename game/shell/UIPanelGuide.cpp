/*
 * Pages through the guide by activating the children at one index and hiding their siblings.
 * OnEnable and the arrows set curIndex first and then call ShowPage, which redraws from its
 * argument and does not change curIndex itself. CheckShowGuide combines the panel's presence with
 * the stored seen mark that ClickClose sets.
 */
#include "shell/UIPanelGuide.h"

#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "shell/ColorUtil.h"
#include "shell/UIManager.h"
#include "shell/UserData.h"

bool UIPanelGuide::CheckShowGuide() {
  return UIManager::HasUIPanel("PanelGuide") && !UserData::IsGuideShown();
}

void UIPanelGuide::OnEnable() {
  curIndex = 0;
  ShowPage(0);
}

// The question container sets how many pages are visited, and without it nothing changes. An index
// outside its children hides every question tip.
void UIPanelGuide::ShowPage(int index) {
  engine::Node* questions = rootQuestionTips.get();
  if (!questions) return;
  engine::Node* answers = rootAnswerTips.get();
  engine::Node* dots = rootDot.get();
  const engine::Color on = ColorUtil::HexToColor("F8A77BFF");
  const engine::Color off = ColorUtil::HexToColor("D9D9D9FF");
  for (size_t k = 0; k < questions->childCount(); ++k) {
    const bool shown = static_cast<int>(k) == index;
    questions->child(k)->SetActive(shown);
    // The containers are checked one by one: a short one only loses its missing pages.
    if (engine::Node* answer = answers ? answers->child(k) : nullptr) answer->SetActive(shown);
    if (engine::Node* dot = dots ? dots->child(k) : nullptr)
      if (auto* image = dot->GetComponent<engine::Image>()) image->color = shown ? on : off;
  }
}

void UIPanelGuide::ClickLeft() {
  // With four pages, index 0 gives -1, which is below zero, so it wraps to 3; index 2 simply
  // becomes 1.
  curIndex = curIndex - 1 < 0 ? kPageCount - 1 : curIndex - 1;
  ShowPage(curIndex);
}

void UIPanelGuide::ClickRight() {
  // Index 3 would become 4, which is above the last index 3, so it wraps to 0.
  curIndex = curIndex + 1 > kPageCount - 1 ? 0 : curIndex + 1;
  ShowPage(curIndex);
}

void UIPanelGuide::ClickClose() {
  node()->SetActive(false);
  UserData::SetGuideShown();
}

REGISTER_COMPONENT(UIPanelGuide) {
  r.Field("rootQuestionTips", &UIPanelGuide::rootQuestionTips)
      .Field("rootAnswerTips", &UIPanelGuide::rootAnswerTips)
      .Field("rootDot", &UIPanelGuide::rootDot)
      .Field("curIndex", &UIPanelGuide::curIndex)
      .Method("ClickLeft", &UIPanelGuide::ClickLeft)
      .Method("ClickRight", &UIPanelGuide::ClickRight)
      .Method("ClickClose", &UIPanelGuide::ClickClose);
}
