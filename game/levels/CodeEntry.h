// Code entry of the keypad levels: each key appends its name to the code shown, which keeps at
// most a fixed number of characters (characters, not bytes).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class CodeEntry {
 public:
  static constexpr size_t kMaxCharacters = 15;  ///< longest code a keypad shows

  /// `shown` followed by `key`, cut to its first `maxCharacters` characters.
  static std::string Append(std::string_view shown, std::string_view key,
                            size_t maxCharacters = kMaxCharacters);
};
