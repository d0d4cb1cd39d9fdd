/*
 * Converts between 64-bit integers and decimal text. TryParseLong does the parsing, and both
 * logging converters are built on it, turning a failure into 0 plus a log line. A caller that must
 * tell a bad text from a real 0 therefore uses TryParseLong.
 */
#include "shell/JsonImporterExt.h"

#include <charconv>
#include <limits>

#include "engine/core/log.h"

namespace {
bool registered = false;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

void JsonImporterExt::RegisterCustomJsonParse() { registered = true; }

bool JsonImporterExt::IsRegistered() { return registered; }

std::string JsonImporterExt::ImporterIntToString(int64_t value) { return std::to_string(value); }

bool JsonImporterExt::TryParseLong(std::string_view text, int64_t& out) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // from_chars accepts a leading minus but no plus, so the plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 10);
  // The end check rejects leftovers such as "12a", and ec reports 64-bit overflow; out stays
  // untouched in both cases.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = v;
  return true;
}

int64_t JsonImporterExt::ImporterStringToLong(std::string_view text) {
  int64_t v = 0;
  if (TryParseLong(text, v)) return v;
  engine::Log::Error("ImporterStringToInt error input:", text);
  return 0;
}

int32_t JsonImporterExt::ImporterStringToInt(std::string_view text) {
  int64_t v = 0;
  if (TryParseLong(text, v) && v >= std::numeric_limits<int32_t>::min() &&
      v <= std::numeric_limits<int32_t>::max())
    return static_cast<int32_t>(v);
  engine::Log::Error("ImporterStringToInt error input:", text);
  return 0;
}
