// The grade badge: the hero picture and "Lv." title of the grade the player's level has reached,
// refreshed whenever the level changes; pressing it opens the grade panel.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event_bus.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class LevelHeroComponent : public engine::Component {
 public:
  engine::Ref<engine::Image> imageHero;  ///< the grade's hero picture
  engine::Ref<engine::Text> textTitle;   ///< "Lv.{grade} {name}"

  /// Refreshes, then follows "LEVEL_CHANGED".
  void Start() override;
  void OnDestroy() override;

  /// Shows the current grade's picture (the default one when it has none) and title.
  void RefreshUI();
  /// Pressing the badge: "PanelGrade".
  void ClickPanelLevelInfo();
};
