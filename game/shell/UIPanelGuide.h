// The four-page guide ("PanelGuide"): a question tip, an answer tip and a dot per page; arrows page
// round in both directions. Closing it once records that the guide was seen.
#pragma once

#include "engine/core/component.h"

class UIPanelGuide : public engine::Component {
 public:
  static constexpr int kPageCount = 4;  ///< the guide always has four pages

  engine::Ref<engine::Node> rootQuestionTips;  ///< one question tip per page, in page order
  engine::Ref<engine::Node> rootAnswerTips;    ///< one answer tip per page
  engine::Ref<engine::Node> rootDot;           ///< one dot per page (an Image each)
  int curIndex = 0;                            ///< the page shown, 0 to 3

  /// True when the container has a "PanelGuide" and the guide has not been closed yet.
  static bool CheckShowGuide();

  /// Every showing starts at page 0.
  void OnEnable() override;

  /// Shows page `index`: its tips, and its dot in the highlight colour.
  void ShowPage(int index);
  void ClickLeft();   ///< previous page; from page 0 to page 3
  void ClickRight();  ///< next page; from page 3 to page 0
  void ClickClose();  ///< hides the panel and records that the guide was seen
};
