// The pointer hit test: the topmost graphic under a screen point that takes hits, in the one draw
// order the renderer uses. A graphic's hit area is its whole rectangle (alpha is ignored, an image
// without a sprite still takes hits); clip rectangles, canvas groups that block nothing, inactive
// nodes, disabled graphics and graphics with `raycastTarget` off are passed over.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/ui/draw_order.h"

namespace engine {

class Node;

/// True when the draw item takes a hit at the screen point (reference pixels).
bool TakesHit(const DrawItem& item, Vec2 screen);
/// The node of the topmost graphic in `order` (bottom first) that takes a hit at `screen`, or null.
Node* HitTest(const std::vector<DrawItem>& order, Vec2 screen);
/// Same over the current draw order.
Node* HitTest(Vec2 screen);

}  // namespace engine
