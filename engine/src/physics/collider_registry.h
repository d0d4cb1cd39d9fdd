// Private: every live collider in creation order, kept by the colliders' constructor and destructor so
// the contact system can walk them without scanning the scene tree.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace engine {

struct LiveCollider {
  uint64_t order;  ///< Collider2D::creationOrder
  ObjectId id;     ///< the collider
};

/// Live colliders sorted by creation order (prototypes and inactive ones included).
std::vector<LiveCollider>& LiveColliders();

}  // namespace engine
