// A level answered by typing: confirm compares the field's text with the level's answer, exactly
// (no trimming, no case folding). The right text wins at the level's element after 0.8 s; any
// other is an error there.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/input_field.h"
#include "levels/GameBase.h"

class TypedAnswerLevel : public GameBase {
 public:
  engine::Ref<engine::InputField> inputField;  ///< where the answer is typed

  /// Judges the text typed.
  void ConfirmClick();
  /// The field is set.
  bool CheckLevel(std::string& why) const override;

  /// The typed-answer comparison: exactly the same characters.
  static bool Matches(std::string_view typed, std::string_view answer) { return typed == answer; }

 protected:
  /// The level's answer.
  virtual std::string_view Answer() const = 0;
};
