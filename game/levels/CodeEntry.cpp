/*
 * Appends first and cuts afterwards, so a key pressed on a full code leaves it unchanged.
 */
#include "levels/CodeEntry.h"

#include "engine/services/utf8.h"

std::string CodeEntry::Append(std::string_view shown, std::string_view key, size_t maxCharacters) {
  std::string code(shown);
  code += key;
  return engine::utf8::Substr(code, 0, maxCharacters);
}
