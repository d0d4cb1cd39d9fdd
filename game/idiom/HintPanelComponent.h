// A hint picture carried by a template: hidden at first, shown in place of the hint text box each
// time a hint is bought, closed by its own button.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event_bus.h"

class HintPanelComponent : public engine::Component {
 public:
  /// Listens for bought hints.
  void Awake() override;
  /// Hides the picture.
  void Start() override;
  void OnDestroy() override;

  /// Close button of the picture.
  void ClickHide();

 private:
  void OnShowHintMessage(const engine::EventData&);
};
