/*
 * Keeps the number in the label's text alone: each change reads the text, computes and writes it
 * back.
 */
#include "levels/NumberEntry.h"

#include "shell/JsonImporterExt.h"

std::optional<int> NumberEntry::Read(const engine::Text* label) {
  if (!label) return std::nullopt;
  int64_t v = 0;
  // The upper limit fits an int, so the cast loses nothing and Add can still go one higher without
  // overflow.
  if (!JsonImporterExt::TryParseLong(label->text, v) || v < 0 || v > 1000000000) return std::nullopt;
  return static_cast<int>(v);
}

void NumberEntry::Show(engine::Text* label, int value) {
  if (label) label->SetText(std::to_string(value));
}

void NumberEntry::Reduce(engine::Text* label) {
  // Text that does not read counts as 0 and is left untouched.
  if (int v = Shown(label); v > 0) Show(label, v - 1);
}

void NumberEntry::Clear(engine::Text* label) {
  if (label) label->SetText("0");
}

bool NumberEntry::CheckLabel(const engine::Text* label, const char* field, std::string& why) {
  if (!label) {
    why = std::string(field) + " not set";
    return false;
  }
  if (!Read(label)) {
    why = std::string(field) + " does not hold a number: \"" + label->text + "\"";
    return false;
  }
  return true;
}
