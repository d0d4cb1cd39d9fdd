// The marker that gives colliders a body: contacts are reported only between overlapping colliders
// when at least one of them has a body on its node or an ancestor. There are no dynamics: nothing
// moves because of a body, it only takes part in contacts.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace engine {

/// How a body would move under a physics simulation; kept for templates, contacts treat all alike.
enum class BodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

/// Templates may give a body type as its number or its name ("Dynamic", "Kinematic", "Static").
template <>
struct FieldTraits<BodyType2D> {
  static void Read(const nlohmann::json& j, BodyType2D& v, LoadContext& ctx);  ///< fails on other values
  static void Remap(BodyType2D&, const IdMap&) {}                              ///< nothing to remap
};

/// A 2D body: the colliders on its node and below it (up to the next body) are attached to it.
class Rigidbody2D : public Component {
 public:
  BodyType2D bodyType = BodyType2D::Dynamic;  ///< informative only: no forces, no gravity
  bool simulated = true;  ///< false: the attached colliders take no part in contacts or queries
};

}  // namespace engine
