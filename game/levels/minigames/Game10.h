// Number entry against a value set in the template: +, - (not below 0), clear, and OK.
#pragma once

#include "levels/NumberEntryLevel.h"

class Game10 : public NumberEntryLevel {
 public:
  engine::Ref<engine::Text> textNum;  ///< the number entered
  int numAnswer = 0;                  ///< the right number (set in the template)

  /// The right number wins at the level's element after 0.8 s; any other is an error there.
  void ClickOK() override;
  /// The label holds a number and the answer is not negative.
  bool CheckLevel(std::string& why) const override;

 protected:
  engine::Text* EntryLabel() const override { return textNum.get(); }
};
