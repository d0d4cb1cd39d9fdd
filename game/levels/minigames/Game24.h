// Counting with a fixed answer: the number 16 wins.
#pragma once

#include "levels/NumberEntryLevel.h"

class Game24 : public NumberEntryLevel {
 public:
  static constexpr int kAnswer = 16;

  engine::Ref<engine::Text> textNumber;  ///< the number entered

  /// 16 wins at the level's element after 0.8 s; any other number is an error there.
  void ClickOK() override;
  /// The label holds a number.
  bool CheckLevel(std::string& why) const override { return CheckEntry("textNumber", why); }

 protected:
  engine::Text* EntryLabel() const override { return textNumber.get(); }
};
