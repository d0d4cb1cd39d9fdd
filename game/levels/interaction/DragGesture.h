// Swipe recogniser: each drag step that moves more than `moveDistances` from the previous step
// reports its direction. A slow drag reports nothing.
#pragma once

#include "engine/core/bound_event.h"
#include "engine/core/component.h"
#include "engine/input/pointer_handlers.h"

class DragGesture : public engine::Component,
                    public engine::BeginDragHandler,
                    public engine::DragHandler,
                    public engine::EndDragHandler {
 public:
  /// Direction of the last recognised swipe step.
  enum class DragType { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

  float moveDistances = 10;             ///< movement between two drag steps that makes a swipe (reference px)
  engine::BoundEvent DragLeftEvent;     ///< a step to the left
  engine::BoundEvent DragRightEvent;    ///< a step to the right
  engine::BoundEvent DragUpEvent;       ///< a step up
  engine::BoundEvent DragDownEvent;     ///< a step down
  engine::Vec2 _startTouchPos;          ///< the reference point: the previous step's position
  int _pointerEventData = -1;           ///< finger of the current drag; -1 when none
  DragType _dragType = DragType::None;  ///< what the last step recognised

  /// The direction of the last recognised step; None once the drag has ended.
  DragType GetDragDir() const { return _dragType; }
  /// The horizontal test: |P.x - R.x| > moveDistances for the current drag's pointer.
  bool CheckDistances() const;

  void OnDisable() override;                           ///< forgets the drag in progress
  void OnBeginDrag(engine::PointerEvent& e) override;  ///< takes the reference point
  void OnDrag(engine::PointerEvent& e) override;       ///< one recognition step
  void OnEndDrag(engine::PointerEvent& e) override;    ///< back to None

 private:
  engine::Vec2 current_;  // the current drag's latest position
};
