// The correct-answer reward panel ("PanelCorrect"): offers a score for the current level, taken
// as it is or doubled for a rewarded video.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/text.h"

class UIPanelCorrect : public engine::Component {
 public:
  engine::Ref<engine::Text> scoreText;  ///< the score offered
  int scoreGet = 0;                     ///< the score offered

  /// Draws the score for the current level each time the panel is shown.
  void OnEnable() override;
  /// Takes the score: the gain overlay, score and level score added, the panel hides.
  void ClickContiune();
  /// A rewarded video; once it pays, twice the score as in ClickContiune.
  void ClickDouble();

 private:
  static void Grant(int amount, bool bDouble);
};
