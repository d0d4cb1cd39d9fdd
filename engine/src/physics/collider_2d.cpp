/*
 * Keeps the list of live colliders and decides which of them take part in contacts. A constructor
 * appends its collider under a growing number, and the destructor finds the entry again by that
 * number. Point tests look at the world shape directly, while touching is answered from the pairs
 * the contact system holds.
 */
#include "engine/physics/collider_2d.h"

#include <algorithm>

#include "collider_registry.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/physics/contact_system.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {
// Only ever grows, so appending in the constructor keeps the list sorted without a sort.
uint64_t nextCreationOrder = 1;
}  // namespace

bool IsDestroyPending(const Node* n) {
  // A deferred Destroy marks only the node it was called on, so look up the ancestors too.
  for (; n; n = n->parent())
    if (n->destroyPending()) return true;
  return false;
}

std::vector<LiveCollider>& LiveColliders() {
  static auto* live = new std::vector<LiveCollider>;  // colliders may outlive static destruction
  return *live;
}

Collider2D::Collider2D() : creationOrder_(nextCreationOrder++) {
  LiveColliders().push_back({creationOrder_, id()});
}

Collider2D::~Collider2D() {
  auto& live = LiveColliders();
  // The binary search depends on that sorted order; an entry that is not there is simply skipped.
  auto it = std::lower_bound(live.begin(), live.end(), creationOrder_,
                             [](const LiveCollider& l, uint64_t order) { return l.order < order; });
  if (it != live.end() && it->order == creationOrder_) live.erase(it);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return node() ? node()->GetComponentInParent<Rigidbody2D>() : nullptr;
}

bool TakesPart(const Collider2D& c, const Rigidbody2D* body) {
  // A collider without a body can still take part; with one, the body must also be simulated.
  return c.isActiveAndEnabled() && !IsDestroyPending(c.node()) && (!body || body->simulated);
}

bool Collider2D::IsParticipating() const { return TakesPart(*this, attachedRigidbody()); }

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  return IsParticipating() && WorldShape().Contains(worldPoint);
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  return Engine::Exists() && Engine::Get().Get<ContactSystem>().IsTouching(*this, other);
}

REGISTER_COMPONENT(Collider2D) {
  r.Field("isTrigger", &Collider2D::isTrigger).Field("offset", &Collider2D::offset);
}

}  // namespace engine
