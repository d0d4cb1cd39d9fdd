// The one drawing order shared by the renderer and the pointer hit test: every active, enabled
// Graphic of every loaded scene, bottom to top, honouring canvas sorting overrides, canvas group
// alpha and blocking, and clipping rectangles.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Graphic;

struct DrawItem {
  Graphic* graphic = nullptr;  ///< valid until the tree changes
  Mat4 world;                  ///< the graphic's local-to-world matrix
  float alpha = 1;             ///< product of the canvas group alphas above it
  bool blocksRaycasts = true;  ///< false when a canvas group above blocks nothing
  bool interactable = true;    ///< false when a canvas group above is not interactable
  bool clipped = false;        ///< true when `clip` applies
  Rect clip;                   ///< screen rectangle (reference pixels) the graphic is clipped to
};

/// Collects the draw order now (bottom first).
std::vector<DrawItem> CollectDrawOrder();
/// Same, into `out` (cleared first), reusing its memory from frame to frame.
void CollectDrawOrder(std::vector<DrawItem>& out);

}  // namespace engine
