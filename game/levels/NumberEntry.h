// Number entry shared by the counting levels: a label showing a whole number that +, - (not below 0)
// and clear buttons change. A label that does not hold a number reads as nothing; CheckLabel is the
// load-time test for it.
#pragma once

#include <optional>
#include <string>

#include "engine/ui/text.h"

class NumberEntry {
 public:
  /// The number shown, or nothing when the label is missing or does not hold a whole number.
  static std::optional<int> Read(const engine::Text* label);
  /// The number shown, 0 when it does not read.
  static int Shown(const engine::Text* label) { return Read(label).value_or(0); }
  /// Shows `value` in decimal.
  static void Show(engine::Text* label, int value);
  static void Add(engine::Text* label) { Show(label, Shown(label) + 1); }
  /// - 1, only while the number is above 0.
  static void Reduce(engine::Text* label);
  /// Shows "0".
  static void Clear(engine::Text* label);
  /// True when `label` is set and holds a whole number; else false with the reason in `why`.
  static bool CheckLabel(const engine::Text* label, const char* field, std::string& why);
};
