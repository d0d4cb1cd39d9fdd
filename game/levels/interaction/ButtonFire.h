// A fire of the merge level. The pressed fire is drawn above the others and lets drops through to
// the fire under it; a fire dropped on another merges into it (1.2 times the larger of the two). A
// tap asks the level whether one fire is left.
#pragma once

#include "engine/core/event_bus.h"
#include "levels/interaction/DragProp.h"

class ButtonFire : public DragProp, public engine::PointerUpHandler, public engine::DropHandler {
 public:
  engine::Ref<engine::Node>
      game62;  ///< the node of its level (a FireMergeLevel); default: the nearest one above

  void Awake() override;                                 ///< listens for other fires being pressed
  void OnDestroy() override;                             ///< stops listening
  void OnPointerDown(engine::PointerEvent& e) override;  ///< lets hits through, tells the other fires
  void OnPointerUp(engine::PointerEvent& e) override;    ///< takes hits again; a tap asks the level
  void OnDrop(engine::PointerEvent& e) override;         ///< merges the dropped fire into this one

 private:
  void SetRaycast(bool on);
  void OnStartDragFire(const engine::EventData& e);
};
