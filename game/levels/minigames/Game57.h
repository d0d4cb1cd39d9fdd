// The answer hides under the question: drag the question card down, then tap what it covered.
#pragma once

#include "levels/GameBase.h"

class Game57 : public GameBase {
 public:
  static constexpr float kDownY = -860;  ///< anchored y the question card must reach

  engine::Ref<engine::Node> titleRect;  ///< the draggable question card (holds the question label)
  engine::Ref<engine::Node> butterfly;  ///< the answer, under the question at the start
  bool isDown = false;                  ///< the card has been pulled down far enough

  /// A release: the card notes whether it is down; the butterfly wins after 0.8 s once the card is
  /// down; anything else is an error at it.
  void OnPointerUp(engine::Node* obj);
  /// The card and the butterfly are set and the card does not start down.
  bool CheckLevel(std::string& why) const override;
};
