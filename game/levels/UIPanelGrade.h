// The grade panel ("PanelGrade"): every grade of the grade file as a row, rebuilt on each opening,
// stacked upwards from the first grade at the bottom, with the bottom banner ad while it is shown.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"

class UIPanelGrade : public engine::Component {
 public:
  engine::Ref<engine::Node> objGridItem;       ///< row template carrying a LevelGradeGridItem
  engine::Ref<engine::Node> rootTransContent;  ///< parent of the rows
  engine::Ref<engine::Scrollbar> scrollBar;    ///< back to 0 (the bottom: the first grade) on each opening
  engine::Ref<engine::ScrollRect> scrollView;  ///< the scrolled list
  std::vector<engine::Ref<engine::Node>> allGrids;  ///< the rows made

  /// Rebuilds the rows, scrolls to the first, shows the banner.
  void OnEnable() override;
  /// Hides the banner.
  void OnDisable() override;

  /// Hides the panel at once (no slide-out).
  void ClickClose();
};
