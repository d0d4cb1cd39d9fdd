#include "levels/interaction/DragCom.h"

#include "engine/core/registry.h"
#include "levels/interaction/DragFollow.h"
#include "levels/interaction/PointerHits.h"

void DragCom::Awake() {
  _rectTransform = node();
  originalPos = node()->rect().anchoredPosition;
  if (!parentRectTransform) parentRectTransform = node()->parent();
}

void DragCom::OnDisable() {
  // The release never reaches a hidden element; shown again, it must take hits as before.
  if (pressed_ && bDisableRaycast) SetRaycast(true);
  pressed_ = false;
  hasDrag = false;
}

void DragCom::RevertPos() {
  if (engine::Node* n = _rectTransform.get()) n->rect().anchoredPosition = originalPos;
}

void DragCom::SetRaycast(bool on) { SetPointerHits(_rectTransform.get(), on); }

void DragCom::Accept() { accepted_ = true; }

void DragCom::OnEndDrag(engine::PointerEvent&) {
  // The drop, if any, came before: a piece no drop accepted goes back to where it started.
  bool wrong = bRevertOnWrongDrop && !accepted_;
  accepted_ = false;
  if (!wrong) return;
  RevertPos();
  onWrongDrop.Invoke();
}

void DragCom::OnPointerDown(engine::PointerEvent& e) {
  // A press begins a new gesture, even if the previous one ended without a release reaching us.
  hasDrag = false;
  pressed_ = true;
  accepted_ = false;
  if (bDisableRaycast) SetRaycast(false);
  if (bSetSiblingIndex) {
    indexSibling = node()->siblingIndex();
    node()->SetAsLastSibling();
  }
  engine::ObjectId self = id();
  onEventPointDown.Invoke();
  if (engine::ObjectTable::Resolve(self))
    DragFollowPress(DragSpace(parentRectTransform, node()), _rectTransform.get(), e.position, offset);
}

void DragCom::OnDrag(engine::PointerEvent& e) {
  DragFollowStep(DragSpace(parentRectTransform, node()), _rectTransform.get(), e.position, offset);
  hasDrag = true;
}

void DragCom::OnPointerUp(engine::PointerEvent&) {
  pressed_ = false;
  if (bDisableRaycast) SetRaycast(true);
  if (bSetSiblingIndex) node()->SetSiblingIndex(indexSibling);
  engine::ObjectId self = id();
  onEventPointUp.Invoke();
  if (!engine::ObjectTable::Resolve(self)) return;  // the level replaced itself
  if (!hasDrag) onEventClick.Invoke();
  if (engine::ObjectTable::Resolve(self)) hasDrag = false;
}

REGISTER_COMPONENT(DragCom) {
  r.Field("parentRectTransform", &DragCom::parentRectTransform)
      .Field("onEventPointDown", &DragCom::onEventPointDown)
      .Field("onEventPointUp", &DragCom::onEventPointUp)
      .Field("onEventClick", &DragCom::onEventClick)
      .Field("bDisableRaycast", &DragCom::bDisableRaycast)
      .Field("bSetSiblingIndex", &DragCom::bSetSiblingIndex)
      .Field("bRevertOnWrongDrop", &DragCom::bRevertOnWrongDrop)
      .Field("onWrongDrop", &DragCom::onWrongDrop)
      .Method("RevertPos", &DragCom::RevertPos)
      .Method("Accept", &DragCom::Accept);
}
