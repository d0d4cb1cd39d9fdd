// Two screen-wide effect objects and the conversion of world positions into the effect layer's
// coordinates (the coin animations place their effects with it). Survives scene changes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

class UIEffectManager : public engine::Component {
 public:
  static engine::Ref<UIEffectManager> Instance;  ///< the latest created

  engine::Ref<engine::Node> objEffectColorful;  ///< colourful screen effect
  engine::Ref<engine::Node> objEffectYellow;    ///< yellow screen effect
  engine::Ref<engine::Node> transEmpty;         ///< an empty node inside the effect layer

  /// Becomes the instance and survives scene changes.
  void Awake() override;

  /// Shows or hides the colourful effect, if it is set.
  void ShowEffectColorful(bool bShow);
  /// Shows or hides the yellow effect, if it is set.
  void ShowEffectYellow(bool bShow);
  /// Moves `transEmpty` to the world position of `_trans` and returns its position in its parent.
  engine::Vec3 TransPositionToEmptyLocalPosition(engine::Node* _trans);
};
