// The two conversions that every JSON document of the game is read with: a number read into a text
// field becomes its decimal text, and a text read into an integer field is read as a decimal integer.
// Servers and data files write numbers both ways, so JsonReader applies them everywhere.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class JsonImporterExt {
 public:
  /// Kept for the level store's start-up call; the conversions are always on in JsonReader.
  static void RegisterCustomJsonParse();
  /// True once RegisterCustomJsonParse ran (nothing depends on it).
  static bool IsRegistered();

  /// A JSON integer read into a text field: its decimal text.
  static std::string ImporterIntToString(int64_t value);
  /// A text read into an integer field: the decimal integer it holds (blanks around it and a sign are
  /// allowed); anything else, or a value outside 32 bits, gives 0 and logs
  /// "ImporterStringToInt error input:" with the text.
  static int32_t ImporterStringToInt(std::string_view text);
  /// The same for 64-bit integer fields.
  static int64_t ImporterStringToLong(std::string_view text);
  /// Reads `text` as a decimal integer without logging; false when it does not read.
  static bool TryParseLong(std::string_view text, int64_t& out);
};
