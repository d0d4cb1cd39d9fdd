// One row of the grade panel: a grade reached (hero, "Lv." number, title, and either the level that
// unlocked it or the current-position badge) or a grade still locked (hero, the level that unlocks
// it, a wobbling lock).
#pragma once

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "levels/LevelGrade.h"

class LevelGradeGridItem : public engine::Component {
 public:
  LevelGrade _levelGrade;  ///< the grade shown

  engine::Ref<engine::Node> objUnlock;           ///< the part shown for a grade reached
  engine::Ref<engine::Image> imageHeroUnlock;    ///< its hero picture
  engine::Ref<engine::Text> textLevel;           ///< "Lv." + grade
  engine::Ref<engine::Text> textTitle;           ///< the grade's name
  engine::Ref<engine::Text> textLevelMin;        ///< the level that unlocked it; empty for the current grade
  engine::Ref<engine::Node> objCurrentPosition;  ///< badge of the player's grade
  engine::Ref<engine::Node> objLock;             ///< the part shown for a locked grade
  engine::Ref<engine::Image> imageHeroLock;      ///< its hero picture
  engine::Ref<engine::Text> textLevelMinLock;    ///< the level that unlocks it
  engine::Ref<engine::Node> objLockAni;          ///< the animated lock

  /// Fills the row for `levelGrade` against the player's grade.
  void SetLevelGrade(LevelGrade& levelGrade);
};
