/*
 * Reads a body type from JSON, as a number from 0 to 2 or as an exact name, and registers the
 * body's fields.
 */
#include "engine/physics/rigidbody_2d.h"

#include <string>

namespace engine {

void FieldTraits<BodyType2D>::Read(const nlohmann::json& j, BodyType2D& v, LoadContext& ctx) {
  // The index is the stored value: "Static" reads the same as 2.
  static const char* const kNames[] = {"Dynamic", "Kinematic", "Static"};
  int64_t n = 0;
  if (JsonToInt(j, 0, 2, n)) {
    v = static_cast<BodyType2D>(n);
    return;
  }
  if (j.is_string()) {
    for (int n = 0; n <= 2; ++n)
      if (j.get<std::string>() == kNames[n]) {
        v = static_cast<BodyType2D>(n);
        return;
      }
  }
  // Reached with v untouched, so the earlier value stays.
  ctx.Fail("expected a body type (Dynamic, Kinematic, Static or 0..2), found " + DescribeJson(j));
}

REGISTER_COMPONENT(Rigidbody2D) {
  r.Field("bodyType", &Rigidbody2D::bodyType).Field("simulated", &Rigidbody2D::simulated);
}

}  // namespace engine
