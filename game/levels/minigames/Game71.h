// Type the answer: "70773", the number on the calculator turned over.
#pragma once

#include "levels/TypedAnswerLevel.h"

class Game71 : public TypedAnswerLevel {
 public:
  static constexpr std::string_view kAnswer = "70773";

 protected:
  std::string_view Answer() const override { return kAnswer; }
};
