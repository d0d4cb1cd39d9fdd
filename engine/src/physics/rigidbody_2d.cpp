#include "engine/physics/rigidbody_2d.h"

#include <string>

namespace engine {

void FieldTraits<BodyType2D>::Read(const nlohmann::json& j, BodyType2D& v, LoadContext& ctx) {
  static const char* const kNames[] = {"Dynamic", "Kinematic", "Static"};
  if (j.is_number_integer()) {
    int n = j.get<int>();
    if (n >= 0 && n <= 2) {
      v = static_cast<BodyType2D>(n);
      return;
    }
  } else if (j.is_string()) {
    for (int n = 0; n <= 2; ++n)
      if (j.get<std::string>() == kNames[n]) {
        v = static_cast<BodyType2D>(n);
        return;
      }
  }
  ctx.Fail("expected a body type (Dynamic, Kinematic, Static or 0..2), found " + j.dump());
}

REGISTER_COMPONENT(Rigidbody2D) {
  r.Field("bodyType", &Rigidbody2D::bodyType).Field("simulated", &Rigidbody2D::simulated);
}

}  // namespace engine
