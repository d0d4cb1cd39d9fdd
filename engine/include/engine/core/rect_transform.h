// The rectangle transform data of a node: anchors, pivot, size, anchored position, 3D local position,
// scale and Euler rotation. The math that needs the parent lives on Node.
#pragma once

#include "engine/core/math.h"

namespace engine {

/// Layout of a node inside its parent's rectangle (reference pixels).
struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};  ///< lower-left anchor, normalised in the parent rectangle
  Vec2 anchorMax{0.5f, 0.5f};  ///< upper-right anchor, normalised in the parent rectangle
  Vec2 pivot{0.5f, 0.5f};      ///< the node's origin, normalised in its own rectangle
  Vec2 anchoredPosition;       ///< pivot position relative to the anchor reference point
  float z = 0;                 ///< local z position
  Vec2 sizeDelta{100, 100};    ///< size beyond what the anchors span
  Vec3 localScale{1, 1, 1};    ///< may be zero; never divided by
  Vec3 localEuler;             ///< degrees, read back in [0, 360)
};

/// The rectangle `r` lays out in its own local space (the pivot at 0,0) inside the parent's rectangle
/// `parent` (the parent's local space).
inline Rect RectWithin(const RectTransform& r, const Rect& parent) {
  Vec2 size{parent.width * (r.anchorMax.x - r.anchorMin.x) + r.sizeDelta.x,
            parent.height * (r.anchorMax.y - r.anchorMin.y) + r.sizeDelta.y};
  return {-r.pivot.x * size.x, -r.pivot.y * size.y, size.x, size.y};
}

}  // namespace engine
