/*
 * Pinching runs in Update from the raw touches, dragging through the pointer handlers, and both
 * change the node that Awake stores in m_rect. Each pinch frame is compared with the touches kept
 * from the frame before, while a drag is tied to one pointer id, so the two gestures keep separate
 * state.
 */
#include "levels/interaction/DoubleRefersToZoom.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/ui/screen.h"
#include "levels/interaction/DragFollow.h"

bool DoubleRefersToZoom::bScaleing = false;

void DoubleRefersToZoom::Awake() { m_rect = node(); }

void DoubleRefersToZoom::OnDisable() {
  pinchSeen_ = false;
  // If the id stayed set with no end event to clear it, OnBeginDrag would refuse every new finger.
  dragPointer_ = -1;
}

void DoubleRefersToZoom::Update() {
  const engine::InputSystem& input = engine::InputSystem::Get();
  int count = input.touchCount();
  // The flag drops only on a count of exactly one; lifting both fingers in the same frame leaves
  // it set until the next single touch.
  if (count == 1) bScaleing = false;
  if (count != 2) {
    pinchSeen_ = false;
    return;
  }
  engine::Touch new1 = input.GetTouch(0), new2 = input.GetTouch(1);
  // A pinch measures from its own first reading, never from a finished one.
  if (new2.phase == engine::TouchPhase::Began || !pinchSeen_) {
    oldTouch1 = new1;
    oldTouch2 = new2;
    pinchSeen_ = true;
    return;
  }
  bScaleing = true;
  float oldDistance = engine::Vec2::Distance(oldTouch1.position, oldTouch2.position);
  float newDistance = engine::Vec2::Distance(new1.position, new2.position);
  // A change of 100 in finger distance changes the scale by 1: going from 200 to 250 apart adds
  // 0.5 to each axis.
  float step = (newDistance - oldDistance) / 100;
  engine::Node* rect = m_rect.get();
  if (rect) {
    engine::Vec3 s = rect->LocalScale() + engine::Vec3{step, step, step};
    // A step that would take an axis to minSize or below is dropped whole, not clamped: with the
    // default 0.5, a step of -0.2 from 0.6 leaves 0.6.
    if (s.x > minSize && s.y > minSize && s.z > minSize) {
      rect->SetLocalScale(s);
      if (s.x > maxSize && s.y > maxSize && s.z > maxSize) rect->SetLocalScale({maxSize, maxSize, maxSize});
    }
  }
  oldTouch1 = new1;
  oldTouch2 = new2;
  onScaleEvent.Invoke();
}

void DoubleRefersToZoom::SetUniformScale(float s) {
  // All three axes: a pinch scales only while every axis exceeds minSize, so a zero z here would end
  // pinching for good after the first button press.
  if (engine::Node* rect = m_rect.get()) rect->SetLocalScale({s, s, s});
}

void DoubleRefersToZoom::ClickAdd() {
  engine::Node* rect = m_rect.get();
  if (!rect) return;
  // The new scale is worked out from x alone and given to all axes; from 2.95 the default cap
  // gives 3.
  SetUniformScale(std::min(maxSize, rect->LocalScale().x + 0.1f));
  onScaleEvent.Invoke();
}

void DoubleRefersToZoom::ClickReduce() {
  engine::Node* rect = m_rect.get();
  if (!rect) return;
  SetUniformScale(std::max(minSize, rect->LocalScale().x - 0.1f));
  onScaleEvent.Invoke();
}

void DoubleRefersToZoom::Follow(engine::PointerEvent& e) {
  engine::Node* rect = m_rect.get();
  engine::Vec3 grip;
  if (rect && engine::ScreenPointToWorldPointInRectangle(rect, e.position, grip))
    rect->SetWorldPosition(grip + m_offset);
}

void DoubleRefersToZoom::OnBeginDrag(engine::PointerEvent& e) {
  if (dragPointer_ >= 0) return;  // a second finger on the element pinches, it does not grab
  dragPointer_ = e.pointerId;
  m_offset = {};
  engine::Node* rect = m_rect.get();
  engine::Vec3 grip;
  // With isPrecision off the offset stays zero, so Follow puts the element's position right at the
  // finger.
  if (isPrecision && rect && engine::ScreenPointToWorldPointInRectangle(rect, e.position, grip))
    m_offset = rect->WorldPosition() - grip;
  Follow(e);
}

void DoubleRefersToZoom::OnDrag(engine::PointerEvent& e) {
  if (e.pointerId == dragPointer_) Follow(e);
}

void DoubleRefersToZoom::OnEndDrag(engine::PointerEvent& e) {
  if (e.pointerId != dragPointer_) return;
  Follow(e);
  dragPointer_ = -1;
}

REGISTER_COMPONENT(DoubleRefersToZoom) {
  r.Field("onScaleEvent", &DoubleRefersToZoom::onScaleEvent)
      .Field("isPrecision", &DoubleRefersToZoom::isPrecision)
      .Field("minSize", &DoubleRefersToZoom::minSize)
      .Field("maxSize", &DoubleRefersToZoom::maxSize)
      .Method("ClickAdd", &DoubleRefersToZoom::ClickAdd)
      .Method("ClickReduce", &DoubleRefersToZoom::ClickReduce);
}
