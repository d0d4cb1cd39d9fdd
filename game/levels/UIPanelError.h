// The error panel ("PanelError"): go on, or ask for a hint through a rewarded video.
#pragma once

#include "engine/core/component.h"

class UIPanelError : public engine::Component {
 public:
  /// Hides the panel.
  void ClickContinue();
  /// Requests a rewarded hint video; the panel stays shown.
  void ClickHint();
};
