// Private: what the contact system needs from the colliders' side: every live collider in creation order
// (kept by their constructor and destructor, so no scene walk is needed) and the pending-destroy check.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Collider2D;
class Node;
class Rigidbody2D;

struct LiveCollider {
  uint64_t order;  ///< Collider2D::creationOrder
  ObjectId id;     ///< the collider
};

/// True when a deferred Destroy is due for the node or one of its ancestors.
bool IsDestroyPending(const Node* n);

/// The participation rule with the body already looked up (`body` = the collider's attachedRigidbody()).
bool TakesPart(const Collider2D& c, const Rigidbody2D* body);

/// Live colliders sorted by creation order (prototypes and inactive ones included).
std::vector<LiveCollider>& LiveColliders();

}  // namespace engine
