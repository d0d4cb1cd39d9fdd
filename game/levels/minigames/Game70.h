// Brush the stain away: the brush prop fades the stain a fifth per stroke; under 0.1 it is gone and
// the level is won.
#pragma once

#include "engine/ui/image.h"
#include "levels/GameBase.h"
#include "levels/interaction/LevelSeams.h"

class Game70 : public GameBase, public BrushFadeLevel {
 public:
  engine::Ref<engine::Image> imageWuZi;  ///< the stain
  bool hasWin = false;

  /// The stain in white at opacity `r`; below 0.1 it hides and the level is won after 0.8 s.
  void ChangeWuziFade(float r) override;
  /// A wrong tap: an error at the level's element.
  void ClickError();
  /// The stain is set and some brush of the level names this level.
  bool CheckLevel(std::string& why) const override;
};
