// Common base of the bigger panels: the audit-build clean-up and the animated close.
#pragma once

#include "engine/core/component.h"

class UIPanelBase : public engine::Component {
 public:
  /// In an audit build, hides every shown object tagged "Reward" (balance displays of the panel are
  /// centred by their own component once it exists).
  void CheckState();
  /// Slides the panel out with its UIMoveXAnimation and hides it at the end; hides it at once
  /// without one.
  void Close();
};
