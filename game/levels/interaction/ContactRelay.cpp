/*
 * Reduces each contact to a phase and a name; a missing collider or node gives an empty name.
 */
#include "levels/interaction/ContactRelay.h"

#include "engine/core/node.h"
#include "engine/physics/collider_2d.h"

void ContactRelay::Relay(ContactPhase phase, engine::Collider2D* other) {
  const engine::Node* n = other ? other->node() : nullptr;
  OnContact(phase, n ? std::string_view(n->name()) : std::string_view());
}
