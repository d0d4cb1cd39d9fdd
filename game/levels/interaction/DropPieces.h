// What a drop tells a level: the piece that was dragged and what lies under the finger. The hit
// under the finger may be a part of an element (its label, a child picture), so levels ask whether
// the drop landed on an element rather than compare the raw hit.
#pragma once

#include "engine/input/pointer_event.h"

namespace engine {
class Node;
}

/// The element that was dragged and let go (null when the drop carried none).
engine::Node* DroppedPiece(const engine::PointerEvent& e);
/// True when the topmost element under the finger is `element` or a part of it.
bool DroppedOn(const engine::PointerEvent& e, const engine::Node* element);
