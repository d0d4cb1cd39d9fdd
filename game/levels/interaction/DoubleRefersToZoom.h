// Moves an element with one finger and scales it with a two-finger pinch (or zoom buttons).
// `bScaleing` tells every level that a pinch is going on.
#pragma once

#include "engine/core/bound_event.h"
#include "engine/core/component.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_handlers.h"

class DoubleRefersToZoom : public engine::Component,
                           public engine::BeginDragHandler,
                           public engine::DragHandler,
                           public engine::EndDragHandler {
 public:
  static bool bScaleing;  ///< a two-finger pinch is going on (shared, survives level changes)

  engine::BoundEvent onScaleEvent;   ///< after every pinch step and zoom button
  bool isPrecision = true;           ///< a drag keeps the finger's grip point instead of centring
  float minSize = 0.5f;              ///< a pinch never takes a scale axis to this or below
  float maxSize = 3;                 ///< the scale is capped here
  engine::Ref<engine::Node> m_rect;  ///< the element (own node)
  engine::Vec3 m_offset;             ///< world position minus the grip point
  engine::Touch oldTouch1;           ///< the pinch's first touch, previous frame
  engine::Touch oldTouch2;           ///< the pinch's second touch, previous frame

  /// Zoom in by 0.1, capped at maxSize.
  void ClickAdd();
  /// Zoom out by 0.1, not below minSize.
  void ClickReduce();

  void Awake() override;      ///< takes its own rectangle
  void Update() override;     ///< the pinch
  void OnDisable() override;  ///< forgets the gesture in progress
  void OnBeginDrag(engine::PointerEvent& e) override;
  void OnDrag(engine::PointerEvent& e) override;
  void OnEndDrag(engine::PointerEvent& e) override;

 private:
  void SetUniformScale(float s);
  void Follow(engine::PointerEvent& e);

  bool pinchSeen_ = false;  // the previous frame gave a pinch reading
  int dragPointer_ = -1;    // finger moving the element, -1 when none
};
