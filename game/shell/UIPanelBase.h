// Common base of the bigger panels: the audit-build clean-up and the animated close.
#pragma once

#include "engine/core/component.h"

class UIPanelBase : public engine::Component {
 public:
  /// In an audit build, hides every shown object tagged "Reward" and, unless this is "PanelGame",
  /// moves every balance display (MoneyCom) in this panel to x = 0 of its parent.
  void CheckState();
  /// Slides the panel out with its UIMoveXAnimation and hides it at the end; hides it at once
  /// without one.
  void Close();
};
