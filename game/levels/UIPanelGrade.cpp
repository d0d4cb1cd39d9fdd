#include "levels/UIPanelGrade.h"

#include "ads/ADManager.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/ui/layout_group.h"
#include "levels/DataManager.h"
#include "levels/LevelGradeGridItem.h"
#include "shell/MyUtility.h"

void UIPanelGrade::OnEnable() {
  MyUtility::DestroyRows(allGrids);  // the layout leaves the old rows out at once
  engine::Node* item = objGridItem.get();
  engine::Node* content = rootTransContent.get();
  if (item && content) {
    item->SetActive(false);
    for (LevelGrade& grade : DataManager::Instance().GetAllGrades()) {
      engine::Node* row = engine::Instantiate(item, content);
      // The grades stack upwards like a ladder: the first grade at the bottom, where the list opens.
      row->SetAsFirstSibling();
      if (auto* cell = row->GetComponent<LevelGradeGridItem>()) cell->SetLevelGrade(grade);
      allGrids.emplace_back(row);
      row->SetActive(true);
    }
  } else {
    engine::Log::Error("grade row template missing:", node()->name());
  }
  // Laid out now so that the scroll position below applies to the new rows.
  if (content)
    if (auto* layout = content->GetComponent<engine::LayoutGroup>()) layout->LayoutNow();
  if (engine::Scrollbar* bar = scrollBar.get()) bar->SetValue(0);
  // The view follows the bar only once it is awake; on the first opening it is placed directly.
  if (engine::ScrollRect* view = scrollView.get()) view->SetVerticalNormalizedPosition(0);
  ADManager::ShowBanner();
}

void UIPanelGrade::OnDisable() { ADManager::HideBanner(); }

void UIPanelGrade::ClickClose() { node()->SetActive(false); }

REGISTER_COMPONENT(UIPanelGrade) {
  r.Field("objGridItem", &UIPanelGrade::objGridItem)
      .Field("rootTransContent", &UIPanelGrade::rootTransContent)
      .Field("scrollBar", &UIPanelGrade::scrollBar)
      .Field("scrollView", &UIPanelGrade::scrollView)
      .Method("ClickClose", &UIPanelGrade::ClickClose);
}
