/*
 * Shows a value and a size between 0 and 1 as a handle, and turns drags back into values. The
 * handle is placed through its anchors alone, so it follows its parent's size. Both setters and
 * the drag end in Set, which clamps, redraws and notifies on request.
 */
#include "engine/ui/scrollbar.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/ui/screen.h"

namespace engine {

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::Set(float v, bool notify) {
  v = std::clamp(v, 0.f, 1.f);
  bool changed = v != value;
  value = v;
  UpdateVisuals();
  // Raised last, so listeners see the new value and handle.
  if (changed && notify) onValueChanged.Invoke();
}

void Scrollbar::SetSize(float s) {
  size = std::clamp(s, 0.f, 1.f);
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  Node* h = handleRect.get();
  if (!h) return;
  float movement = std::clamp(value, 0.f, 1.f) * (1 - size);
  // Value 0.25 with size 0.2 gives movement 0.2, so the handle covers 0.2 to 0.4, or 0.6 to 0.8
  // when reversed.
  float lo = Reversed() ? 1 - movement - size : movement;
  RectTransform& r = h->rect();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  if (Vertical()) {
    r.anchorMin.y = lo;
    r.anchorMax.y = lo + size;
  } else {
    r.anchorMin.x = lo;
    r.anchorMax.x = lo + size;
  }
}

void Scrollbar::OnInitializePotentialDrag(PointerEvent& e) { e.useDragThreshold = false; }

void Scrollbar::OnBeginDrag(PointerEvent& e) {
  // A press outside the handle keeps this zero offset, which centres the handle on the pointer.
  grabOffset_ = {};
  Node* h = handleRect.get();
  if (!h || !IsInteractable()) return;
  // Grabbing the handle off-centre keeps it under the finger where it was taken.
  Vec2 local;
  if (RectangleContainsScreenPoint(h, e.pressPosition) && ScreenPointToLocalPoint(h, e.pressPosition, local))
    grabOffset_ = local - h->LocalRect().Center();
}

void Scrollbar::OnDrag(PointerEvent& e) {
  if (IsInteractable()) DragTo(e.position);
}

void Scrollbar::DragTo(Vec2 screen) {
  Node* h = handleRect.get();
  Node* area = h ? h->parent() : nullptr;
  Vec2 local;
  if (!area || !ScreenPointToLocalPoint(area, screen, local)) return;
  Rect ar = area->LocalRect();
  float length = Vertical() ? ar.height : ar.width;
  float free = length * (1 - size);
  // A handle that fills the track has nowhere to move, and the division below needs a positive
  // length.
  if (free <= 0) return;
  Vec2 centre = local - grabOffset_ - ar.Min();
  // On a track of 200 with size 0.25, a pointer at 100 puts the corner at 75; of 150 free that is
  // 0.5.
  float corner = (Vertical() ? centre.y : centre.x) - length * size / 2;
  float v = corner / free;
  Set(Reversed() ? 1 - v : v, true);
}

void Scrollbar::Awake() {
  Selectable::Awake();
  // Registered fields can be filled without the setters, so they are brought into range here.
  size = std::clamp(size, 0.f, 1.f);
  value = std::clamp(value, 0.f, 1.f);
  UpdateVisuals();
}

REGISTER_COMPONENT(Scrollbar) {
  r.Base<Selectable>()
      .Field("handleRect", &Scrollbar::handleRect)
      .Field("direction", &Scrollbar::direction)
      .Field("value", &Scrollbar::value)
      .Field("size", &Scrollbar::size)
      .Field("onValueChanged", &Scrollbar::onValueChanged);
}

}  // namespace engine
