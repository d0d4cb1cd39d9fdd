// A canvas group: multiplies the alpha of everything below it and can block hits and interaction.
#pragma once

#include "engine/core/component.h"

namespace engine {

class CanvasGroup final : public Component {
 public:
  CanvasGroup() : Component(ComponentKind::CanvasGroup) {}
  float alpha = 1;             ///< 0..1, multiplied down the tree
  bool interactable = true;    ///< buttons below ignore presses when false
  bool blocksRaycasts = true;  ///< false: nothing below takes pointer hits
};

}  // namespace engine
