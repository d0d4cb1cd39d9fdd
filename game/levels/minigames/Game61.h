// Type the answer: "9", the hour the mirrored clock really shows.
#pragma once

#include "levels/TypedAnswerLevel.h"

class Game61 : public TypedAnswerLevel {
 public:
  static constexpr std::string_view kAnswer = "9";

 protected:
  std::string_view Answer() const override { return kAnswer; }
};
