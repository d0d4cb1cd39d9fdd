// A canvas: a top node with it spans the whole reference screen; a nested one with
// `overrideSorting` draws (and takes hits) by its own sorting order.
#pragma once

#include "engine/core/component.h"

namespace engine {

class Canvas : public Component {
 public:
  Canvas() : Component(ComponentKind::Canvas) {}
  bool overrideSorting = false;  ///< nested canvases: sort by `sortingOrder` instead of tree order
  int sortingOrder = 0;          ///< higher draws later (on top)
  /// True for a canvas that starts a draw batch (a top canvas, or a nested one overriding sorting).
  bool IsSortingRoot() const;
  /// Same, told whether a canvas sits above it (a walk down the tree knows).
  bool IsSortingRootUnder(bool canvasAbove) const { return overrideSorting || !canvasAbove; }
  void Awake() override;  ///< a top canvas fits itself to the reference screen
};

}  // namespace engine
