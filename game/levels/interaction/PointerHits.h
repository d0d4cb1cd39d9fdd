// Turning an element's pointer hits off and on: the graphic the hit test sees, its image or, when it
// has none, its text. A piece held over another lets the one under it take the drop this way.
#pragma once

namespace engine {
class Node;
}

/// The element's image (else its text) takes pointer hits when `on`, lets them through otherwise.
void SetPointerHits(engine::Node* element, bool on);
