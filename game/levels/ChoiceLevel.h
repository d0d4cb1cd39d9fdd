// A level answered by tapping: the template binds the right elements to one handler and the wrong
// ones to another. A right tap wins (through the win delay, or with the direct win); a wrong tap
// is an error (marker and vibration) or the wrong marker alone, as the level is built.
#pragma once

#include <string>

#include "levels/GameBase.h"

class ChoiceLevel : public GameBase {
 public:
  /// How a choice is answered.
  struct Style {
    const char* rightHandler;  ///< the handler the right elements are bound to (checked at load)
    float winDelay = 0.8f;     ///< seconds from the right marker to the win panel
    bool direct = false;       ///< the direct win, and the wrong marker without vibration
  };

  explicit ChoiceLevel(Style style) : style_(style) {}

  /// Some button of the level is bound to the right handler.
  bool CheckLevel(std::string& why) const override { return CheckButtonBound(style_.rightHandler, why); }

 protected:
  /// Answers a tap at `at` (the level's own element when null).
  void Choose(bool right, engine::Node* at);

 private:
  Style style_;
};
