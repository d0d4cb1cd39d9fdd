/*
 * Climbs from the hit node through its parents, so a hit on a child counts; no hit gives false.
 */
#include "levels/interaction/DropPieces.h"

#include "engine/core/node.h"

engine::Node* DroppedPiece(const engine::PointerEvent& e) { return e.pointerDrag.get(); }

bool DroppedOn(const engine::PointerEvent& e, const engine::Node* element) {
  if (!element) return false;
  for (const engine::Node* n = e.pointerCurrentRaycast.get(); n; n = n->parent())
    if (n == element) return true;
  return false;
}
