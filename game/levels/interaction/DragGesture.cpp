/*
 * Classifies each drag step by its displacement from the previous position, raises the matching
 * event, then moves the reference on. One pointer id owns the gesture from begin to end, and
 * OnDisable frees it so that a later drag can start.
 */
#include "levels/interaction/DragGesture.h"

#include <cmath>

#include "engine/core/registry.h"

// Useful inside a handler raised by OnDrag; once the step is over both points are equal and the
// difference is zero.
bool DragGesture::CheckDistances() const { return std::fabs(current_.x - _startTouchPos.x) > moveDistances; }

void DragGesture::OnDisable() {
  _pointerEventData = -1;
  _dragType = DragType::None;
}

void DragGesture::OnBeginDrag(engine::PointerEvent& e) {
  if (_pointerEventData >= 0) return;  // the first finger owns the gesture
  _pointerEventData = e.pointerId;
  _startTouchPos = current_ = e.position;
}

void DragGesture::OnDrag(engine::PointerEvent& e) {
  if (e.pointerId != _pointerEventData) return;  // another finger dragging the same element
  engine::Vec2 p = current_ = e.position;
  engine::Vec2 r = _startTouchPos;
  float dx = std::fabs(p.x - r.x), dy = std::fabs(p.y - r.y);
  // When no branch matches, _dragType is left alone, so GetDragDir keeps the last direction
  // through slow steps.
  engine::BoundEvent* event = nullptr;
  // Horizontal movement is tested first: with a threshold of 10, a step of (12, 40) reports Right,
  // not Up.
  if (p.x > r.x && dx > moveDistances) {
    _dragType = DragType::Right;
    event = &DragRightEvent;
  } else if (p.x < r.x && dx > moveDistances) {
    _dragType = DragType::Left;
    event = &DragLeftEvent;
  } else if (p.y > r.y && dy > moveDistances) {
    _dragType = DragType::Up;
    event = &DragUpEvent;
  } else if (p.y < r.y && dy > moveDistances) {
    _dragType = DragType::Down;
    event = &DragDownEvent;
  }
  // A handler may destroy this component, so the id is resolved again before the member is
  // written.
  engine::ObjectId self = id();
  if (event) event->Invoke();
  // Every step becomes the next one's reference, recognised or not; handlers still saw the old one.
  if (engine::ObjectTable::Resolve(self)) _startTouchPos = p;
}

void DragGesture::OnEndDrag(engine::PointerEvent& e) {
  if (e.pointerId != _pointerEventData) return;
  _dragType = DragType::None;
  _pointerEventData = -1;
}

REGISTER_COMPONENT(DragGesture) {
  r.Field("moveDistances", &DragGesture::moveDistances)
      .Field("DragLeftEvent", &DragGesture::DragLeftEvent)
      .Field("DragRightEvent", &DragGesture::DragRightEvent)
      .Field("DragUpEvent", &DragGesture::DragUpEvent)
      .Field("DragDownEvent", &DragGesture::DragDownEvent);
}
