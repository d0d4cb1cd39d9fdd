// Reading typed request fields; the first bad field is remembered for the refusal text.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace opserver {

/// True when `text` is valid UTF-8 without control characters and at most `maxChars` characters long.
bool CleanText(const std::string& text, size_t maxChars);

/// `text` without the spaces at its ends (" " and the ideographic space U+3000).
std::string TrimSpaces(const std::string& text);

/// Parses a whole decimal integer (optional leading "-", no spaces or "+"); nothing on failure.
std::optional<int64_t> ParseInt(const std::string& text);

/// Typed reads of one request's fields.
class FieldReader {
 public:
  /// Reads from `fields`, which must outlive the reader.
  explicit FieldReader(const std::map<std::string, std::string>& fields) : fields_(fields) {}

  /// Required integer in [min, max].
  bool Int(const char* name, int64_t& out, int64_t min, int64_t max);
  /// Required integer in [min, max], narrowed to int.
  bool Int(const char* name, int& out, int min, int max);
  /// Optional integer in [min, max]; absent leaves `out` empty.
  bool OptInt(const char* name, std::optional<int>& out, int min, int max);
  /// Required non-empty clean text of at most `maxChars` characters.
  bool Text(const char* name, std::string& out, size_t maxChars);
  /// Required clean text with the spaces at its ends removed (ASCII and ideographic), then non-empty
  /// and at most `maxChars` characters.
  bool TrimmedText(const char* name, std::string& out, size_t maxChars);
  /// Optional clean text; absent leaves `out` empty.
  bool OptText(const char* name, std::optional<std::string>& out, size_t maxChars);
  /// Required phone number, spaces at its ends removed: 3 to 20 of digits, "+" and "-".
  bool Phone(const char* name, std::string& out);
  /// Optional "remark" JSON object {"rank": N} with N >= 1; absent leaves `rank` empty.
  bool OptRank(const char* name, std::optional<int>& rank);

  /// Name of the first field that was missing or malformed.
  const std::string& bad() const { return bad_; }

 private:
  const std::string* Find(const char* name) const;
  bool Bad(const char* name);

  const std::map<std::string, std::string>& fields_;
  std::string bad_;
};

}  // namespace opserver
