/*
 * Screens integer members of a reply before the lenient JSON mapper sees them. Both entry points
 * share one test for bad number texts: Int goes on to store the value, while CheckIntTexts only
 * reports.
 */
#include "economy/api/ApiJson.h"

#include <cstdint>
#include <limits>
#include <string>

#include "shell/JsonImporterExt.h"
#include "shell/JsonReader.h"

namespace {

bool IsBadIntText(const nlohmann::json& v) {
  // Only texts are judged here; numbers, null and other kinds are left to the mapper.
  if (!v.is_string()) return false;
  int64_t n = 0;
  // Parsing into 64 bits first lets "2147483648" be read whole and then rejected by the range
  // test, one above the 32-bit maximum.
  return !JsonImporterExt::TryParseLong(v.get_ref<const std::string&>(), n) ||
         n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max();
}

}  // namespace

namespace ApiJson {

void Int(JsonReader& r, const nlohmann::json& object, std::string_view key, int& out) {
  if (object.is_object()) {
    auto it = object.find(key);
    // Failing returns before Member, so out keeps its earlier value. A missing key skips the test
    // and is left to Member.
    if (it != object.end() && IsBadIntText(*it))
      return r.Fail(std::string(key) + ": number text does not read");
  }
  r.Member(object, key, out);
}

void CheckIntTexts(JsonReader& r, const nlohmann::json& object, std::string_view where,
                   std::initializer_list<std::string_view> keys) {
  if (!object.is_object()) return;
  for (std::string_view key : keys) {
    auto it = object.find(key);
    // The first bad key ends the check, so the message names that one, as where.key.
    if (it != object.end() && IsBadIntText(*it))
      return r.Fail(std::string(where) + "." + std::string(key) + ": number text does not read");
  }
}

}  // namespace ApiJson
