// A scrollbar: a handle inside a sliding area whose position shows `value` (0..1) and whose length
// shows `size` (0..1); dragging the handle changes the value. Scroll views drive and follow it.
#pragma once

#include "engine/core/bound_event.h"
#include "engine/ui/enum_field.h"
#include "engine/ui/selectable.h"

namespace engine {

/// Which way the value grows along the bar.
enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable,
                  public InitializePotentialDragHandler,
                  public BeginDragHandler,
                  public DragHandler {
 public:
  Ref<Node> handleRect;  ///< the handle; its parent is the sliding area
  ScrollbarDirection direction = ScrollbarDirection::LeftToRight;  ///< which way the value grows
  float value = 0;            ///< position, 0..1; change it with SetValue (clamps and notifies)
  float size = 0.2f;          ///< handle length as a part of the sliding area, 0..1
  BoundEvent onValueChanged;  ///< the value changed (read it with `value`)

  /// Sets the value clamped to 0..1, moves the handle and raises onValueChanged if it changed.
  void SetValue(float v);
  /// Same without raising onValueChanged.
  void SetValueWithoutNotify(float v);
  /// Sets the handle length clamped to 0..1.
  void SetSize(float s);
  /// Places the handle for the current value and size.
  void UpdateVisuals();

  void OnInitializePotentialDrag(PointerEvent& e) override;  ///< takes the press at once (no threshold wait)
  void OnBeginDrag(PointerEvent& e) override;                ///< grabs the handle where it was pressed
  void OnDrag(PointerEvent& e) override;                     ///< follows the pointer

  void Awake() override;  ///< clamps the template values and places the handle

 private:
  bool Vertical() const {
    return direction == ScrollbarDirection::BottomToTop || direction == ScrollbarDirection::TopToBottom;
  }
  bool Reversed() const {
    return direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
  }
  void Set(float v, bool notify);
  void DragTo(Vec2 screen);
  Vec2 grabOffset_;  // pointer minus handle centre, in the sliding area's space
};

}  // namespace engine

BT_ENUM_FIELD(engine::ScrollbarDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom");
