// What a collision handler is told about the other side of a contact.
#pragma once

namespace engine {

class Collider2D;
class Node;
class Rigidbody2D;

/// One side's view of a non-trigger contact. Pointers are valid during the call only; an object
/// destroyed with DestroyImmediate before the contact's exit reads as null.
struct Collision2D {
  Collider2D* collider = nullptr;       ///< the other side's collider
  Node* node = nullptr;                 ///< the node carrying the other side's collider
  Rigidbody2D* rigidbody = nullptr;     ///< the other side's body, or null
  Collider2D* ownCollider = nullptr;    ///< this side's collider (which of a node's shapes touched)
  Rigidbody2D* ownRigidbody = nullptr;  ///< this side's body, or null
};

}  // namespace engine
