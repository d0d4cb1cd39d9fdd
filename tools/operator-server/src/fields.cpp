/*
 * Checks and converts request fields that arrive as text. Every typed read looks its field up
 * through Find, which treats an empty value as absent, and writes its output only on success. A
 * failed read goes through Bad, which keeps the first field name and returns false, so callers can
 * chain reads with && and then report bad().
 */
#include "fields.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

namespace opserver {

bool CleanText(const std::string& text, size_t maxChars) {
  size_t chars = 0;
  for (size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length: 0xe3 >> 4 is 0xe, so 3 bytes. A stray
    // continuation byte or 0xf8 and above gives 0 and is refused.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (len == 0 || i + len > text.size()) return false;
    if (len == 1 && (c < 0x20 || c == 0x7f)) return false;
    // The shift leaves just the payload bits of the lead byte: masks 0x1f, 0x0f and 0x07 for
    // lengths 2, 3 and 4.
    uint32_t cp = len == 1 ? c : c & (0x7f >> len);
    for (size_t k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc >> 6) != 0x2) return false;
      cp = (cp << 6) | (cc & 0x3f);
    }
    // Overlong forms, surrogates and values past Unicode are not text.
    static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // kMin is indexed by length, so the bytes c0 80, which decode to 0 in two bytes, fail against
    // 0x80.
    if (cp < kMin[len] || (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff) return false;
    i += len;
    // Counts code points, not bytes: a three-byte character uses up one of maxChars.
    if (++chars > maxChars) return false;
  }
  return true;
}

std::string TrimSpaces(const std::string& text) {
  static constexpr std::string_view kIdeographic = "\xe3\x80\x80";
  std::string_view v(text);
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    if (v.starts_with(' ')) v.remove_prefix(1), trimmed = true;
    if (v.ends_with(' ')) v.remove_suffix(1), trimmed = true;
    if (v.starts_with(kIdeographic)) v.remove_prefix(kIdeographic.size()), trimmed = true;
    if (v.ends_with(kIdeographic)) v.remove_suffix(kIdeographic.size()), trimmed = true;
  }
  return std::string(v);
}

std::optional<int64_t> ParseInt(const std::string& text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // An overflowing number sets ec, and "12x" stops with ptr before end; both are refused instead
  // of yielding a partial value.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// The pointer refers into the caller's map, so it is good only while that map is alive and the
// entry unchanged.
const std::string* FieldReader::Find(const char* name) const {
  auto it = fields_.find(name);
  return it == fields_.end() || it->second.empty() ? nullptr : &it->second;
}

bool FieldReader::Bad(const char* name) {
  if (bad_.empty()) bad_ = name;
  return false;
}

bool FieldReader::Int(const char* name, int64_t& out, int64_t min, int64_t max) {
  const std::string* text = Find(name);
  if (!text) return Bad(name);
  auto value = ParseInt(*text);
  if (!value || *value < min || *value > max) return Bad(name);
  out = *value;
  return true;
}

bool FieldReader::Int(const char* name, int& out, int min, int max) {
  int64_t wide = 0;
  // The bounds are ints, so a value that passes them always fits the cast below.
  if (!Int(name, wide, min, max)) return false;
  out = static_cast<int>(wide);
  return true;
}

bool FieldReader::OptInt(const char* name, std::optional<int>& out, int min, int max) {
  // Absent or empty counts as success, but a field that is present and malformed still fails the
  // request.
  if (!Find(name)) return true;
  int value = 0;
  if (!Int(name, value, min, max)) return false;
  out = value;
  return true;
}

bool FieldReader::Text(const char* name, std::string& out, size_t maxChars) {
  const std::string* text = Find(name);
  if (!text || !CleanText(*text, maxChars)) return Bad(name);
  out = *text;
  return true;
}

bool FieldReader::TrimmedText(const char* name, std::string& out, size_t maxChars) {
  const std::string* text = Find(name);
  if (!text) return Bad(name);
  std::string trimmed = TrimSpaces(*text);
  // Length is checked after trimming, so spaces at the ends don't count towards maxChars.
  if (trimmed.empty() || !CleanText(trimmed, maxChars)) return Bad(name);
  out = std::move(trimmed);
  return true;
}

bool FieldReader::OptText(const char* name, std::optional<std::string>& out, size_t maxChars) {
  if (!Find(name)) return true;
  std::string value;
  if (!Text(name, value, maxChars)) return false;
  out = std::move(value);
  return true;
}

bool FieldReader::Phone(const char* name, std::string& out) {
  const std::string* text = Find(name);
  if (!text) return Bad(name);
  std::string phone = TrimSpaces(*text);
  if (phone.size() < 3 || phone.size() > 20) return Bad(name);
  for (char c : phone)
    if (!((c >= '0' && c <= '9') || c == '+' || c == '-')) return Bad(name);
  out = std::move(phone);
  return true;
}

bool FieldReader::OptRank(const char* name, std::optional<int>& rank) {
  const std::string* text = Find(name);
  if (!text) return true;
  // With exceptions off, malformed JSON comes back as a discarded value, tested on the next line.
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return Bad(name);
  auto it = doc.find("rank");
  if (it == doc.end()) return Bad(name);
  // The game's JSON mapper may write numbers as texts, so "5" counts like 5.
  std::optional<int64_t> parsed;
  // A fraction such as 5.0 isn't an integer and leaves parsed empty. An unsigned number too large
  // for int64_t turns negative here and fails the lower bound below.
  if (it->is_number_integer()) parsed = it->get<int64_t>();
  if (it->is_string()) parsed = ParseInt(it->get<std::string>());
  if (!parsed) return Bad(name);
  int64_t value = *parsed;
  if (value < 1 || value > std::numeric_limits<int>::max()) return Bad(name);
  rank = static_cast<int>(value);
  return true;
}

}  // namespace opserver
