/*
 * Reads a JSON value into an enum's integer, taking either an index from 0 to count - 1 or an
 * exact, case-sensitive name; anything else fails through the context, listing the names, and
 * leaves value as it was.
 */
#include "engine/ui/enum_field.h"

#include <string>

namespace engine {

void ReadNamedEnum(const nlohmann::json& j, const char* const* names, size_t count, int& value,
                   LoadContext& ctx) {
  int64_t v = 0;
  if (JsonToInt(j, 0, static_cast<int64_t>(count) - 1, v)) {
    value = static_cast<int>(v);
    return;
  }
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    for (size_t i = 0; i < count; ++i)
      if (s == names[i]) {
        value = static_cast<int>(i);
        return;
      }
  }
  std::string allowed;
  for (size_t i = 0; i < count; ++i) allowed += (i ? ", " : "") + std::string(names[i]);
  ctx.Fail("expected one of " + allowed + ", found " + DescribeJson(j));
}

}  // namespace engine
