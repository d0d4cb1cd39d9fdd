#include "engine/ui/enum_field.h"

#include <string>

namespace engine {

void ReadNamedEnum(const nlohmann::json& j, const char* const* names, size_t count, int& value,
                   LoadContext& ctx) {
  if (j.is_number_integer()) {
    int v = j.get<int>();
    if (v >= 0 && static_cast<size_t>(v) < count) {
      value = v;
      return;
    }
  } else if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    for (size_t i = 0; i < count; ++i)
      if (s == names[i]) {
        value = static_cast<int>(i);
        return;
      }
  }
  std::string allowed;
  for (size_t i = 0; i < count; ++i) allowed += (i ? ", " : "") + std::string(names[i]);
  ctx.Fail("expected one of " + allowed + ", found " + j.dump());
}

}  // namespace engine
