// Count to eleven: the text "11" opens the win panel directly; another number shows the wrong
// marker only.
#pragma once

#include "levels/NumberEntryLevel.h"

class Game32 : public NumberEntryLevel {
 public:
  static constexpr const char* kAnswer = "11";

  engine::Ref<engine::Text> textNum;           ///< the number entered
  engine::Ref<engine::Node> objImageQuestion;  ///< the picture, where the markers appear

  /// "11": the right marker at the picture and the win panel 0.5 s later; else the wrong marker.
  void ClickOK() override;
  /// The label holds a number.
  bool CheckLevel(std::string& why) const override { return CheckEntry("textNum", why); }

 protected:
  engine::Text* EntryLabel() const override { return textNum.get(); }
};
