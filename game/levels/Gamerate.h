// The rating level: the full mark asks for a rating in the market (no store page opens) and wins
// after either answer; any other mark is an error.
#pragma once

#include "levels/GameBase.h"

class Gamerate : public GameBase {
 public:
  /// The full mark: the "right" marker, then the question box; the level is won 0.5 s after it is
  /// answered.
  void Click100(engine::Node* obj);
  /// Another mark: an error at it.
  void ClickError(engine::Node* obj) { ShowError(obj); }

 private:
  bool asked_ = false;
};
