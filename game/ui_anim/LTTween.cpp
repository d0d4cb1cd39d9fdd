/*
 * Turns the item descriptions in `_lstItems` into running engine tweens and tells listeners when
 * each starts and ends. RunTween does the work for one item: it checks the item, has Build pick
 * the helper for its type, stores the handle in `_ltDescr` and attaches the callbacks. The group
 * and run-all calls go through RunTween as well, after checking those stored handles for anything
 * still running. A mode that does not apply, or a missing component, gives an empty handle, and
 * then nothing starts and no event is raised.
 */
#include "ui_anim/LTTween.h"

#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

using engine::Tween;
using engine::TweenHandle;

LTTween* LTTween::Get(engine::Node* target) {
  if (!target) return nullptr;
  if (LTTween* t = target->GetComponent<LTTween>()) return t;
  return target->AddComponent<LTTween>();
}

namespace {

TweenHandle Move(engine::Node* n, const LTTweenItem& it) {
  bool world = it._mode_move == LTCoordMode::World || it._mode_move == LTCoordMode::AppendWorld;
  bool append = it._mode_move == LTCoordMode::AppendWorld || it._mode_move == LTCoordMode::AppendLocal;
  engine::Vec3 to = it._vtValue;
  // The offset is added to the position at the time of the RunTween call, before any delay has
  // passed. From local x 10, an offset of 5 gives the target 15. In a single-axis mode only that
  // component of `to` is used.
  if (append) to = (world ? n->WorldPosition() : n->LocalPosition()) + it._vtValue;
  switch (it._vtMode) {
    case LTVector3Mode::X:
      return world ? Tween::MoveX(n, to.x, it._fTime) : Tween::MoveLocalX(n, to.x, it._fTime);
    case LTVector3Mode::Y:
      return world ? Tween::MoveY(n, to.y, it._fTime) : Tween::MoveLocalY(n, to.y, it._fTime);
    case LTVector3Mode::Z:
      return world ? Tween::MoveZ(n, to.z, it._fTime) : Tween::MoveLocalZ(n, to.z, it._fTime);
    case LTVector3Mode::XYZ:
      return world ? Tween::Move(n, to, it._fTime) : Tween::MoveLocal(n, to, it._fTime);
  }
  return {};
}

TweenHandle Alpha(engine::Node* n, const LTTweenItem& it) {
  switch (it._mode_alpha) {
    case 1:
    case 2:
    case 0:
    case 4:
      // The element and its rectangle share one picture here.
      if (auto* g = n->GetComponent<engine::Graphic>()) return Tween::Fade(g, it._fValue, it._fTime);
      return {};
    // The group must sit on the element itself; parents and children are not searched.
    case 3:
      if (auto* group = n->GetComponent<engine::CanvasGroup>())
        return Tween::Fade(group, it._fValue, it._fTime);
      return {};
    default:
      return {};
  }
}

TweenHandle Scale(engine::Node* n, const LTTweenItem& it) {
  // Mode 0 scales all three axes whatever `_vtMode` says; only mode 1 looks at the axis.
  if (it._mode_scale == 0) return Tween::Scale(n, it._vtValue, it._fTime);
  if (it._mode_scale != 1) return {};
  switch (it._vtMode) {
    case LTVector3Mode::X:
      return Tween::ScaleX(n, it._vtValue.x, it._fTime);
    case LTVector3Mode::Y:
      return Tween::ScaleY(n, it._vtValue.y, it._fTime);
    case LTVector3Mode::Z:
      return Tween::ScaleZ(n, it._vtValue.z, it._fTime);
    case LTVector3Mode::XYZ:
      return Tween::Scale(n, it._vtValue, it._fTime);
  }
  return {};
}

TweenHandle Rotate(engine::Node* n, const LTTweenItem& it) {
  // The angles the item does not change are filled in from here, read when the tween is built.
  // With current angles (10, 20, 30) and a value of 90 on its axis, mode 0 aims at (10, 20, 90)
  // and mode 1 on Y at (10, 90, 30).
  engine::Vec3 e = n->LocalEuler();
  switch (it._mode_rotate) {
    case 0:
      return Tween::RotateLocal(n, {e.x, e.y, it._vtValue.z}, it._fTime);
    case 1:
      switch (it._vtMode) {
        case LTVector3Mode::X:
          return Tween::RotateLocal(n, {it._vtValue.x, e.y, e.z}, it._fTime);
        case LTVector3Mode::Y:
          return Tween::RotateLocal(n, {e.x, it._vtValue.y, e.z}, it._fTime);
        case LTVector3Mode::Z:
          return Tween::RotateLocal(n, {e.x, e.y, it._vtValue.z}, it._fTime);
        case LTVector3Mode::XYZ:
          return Tween::Rotate(n, it._vtValue, it._fTime);
      }
      return {};
    // All three angles come from the item, so `_vtMode` has no effect here.
    case 2:
      return Tween::RotateLocal(n, it._vtValue, it._fTime);
    // From here on `_vtValue` is the axis and `_fValue` the angle; modes 3 and 4 turn in world
    // space, 5 and 6 in local space.
    case 3:
    case 4:
      return Tween::RotateAround(n, it._vtValue, it._fValue, it._fTime, engine::Space::World);
    case 5:
    case 6:
      return Tween::RotateAround(n, it._vtValue, it._fValue, it._fTime, engine::Space::Local);
    default:
      return {};
  }
}

TweenHandle Recolor(engine::Node* n, const LTTweenItem& it) {
  switch (it._mode_color) {
    case 0:
    case 1:
      if (auto* g = n->GetComponent<engine::Graphic>()) return Tween::Recolor(g, it._clrValue, it._fTime);
      return {};
    // Looks for a Text component specifically, so an element with another kind of graphic is left
    // alone.
    case 2:
      if (auto* t = n->GetComponent<engine::Text>()) return Tween::Recolor(t, it._clrValue, it._fTime);
      return {};
    default:
      return {};
  }
}

}  // namespace

// Expects a live `_target`: the helpers use the node without a null check, and RunTween makes sure
// of it beforehand.
TweenHandle LTTween::Build(Item& item) {
  engine::Node* n = item._target.get();
  switch (item._ltType) {
    case LTTweenType::Move:
      return Move(n, item);
    case LTTweenType::Alpha:
      return Alpha(n, item);
    case LTTweenType::Scale:
      return Scale(n, item);
    case LTTweenType::Rotate:
      return Rotate(n, item);
    case LTTweenType::Color:
      return Recolor(n, item);
  }
  return {};
}

void LTTween::Raise(const engine::BoundEvent& event, int index) {
  if (index < 0 || index >= static_cast<int>(_lstItems.size())) return;
  // A listener may start or finish another item and so raise an event inside this one. Restoring
  // the previous pointer lets the outer listeners still see their own item afterwards, and the
  // outermost call puts null back.
  const Item* previous = eventItem_;
  eventItem_ = &_lstItems[static_cast<size_t>(index)];
  event.Invoke();
  eventItem_ = previous;
}

TweenHandle LTTween::RunTween(int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(_lstItems.size())) return {};
  Item& item = _lstItems[static_cast<size_t>(nIndex)];
  if (!item._target) return {};
  // With `_bMoveOnTweening` set, a second tween may start beside the first; `_ltDescr` then
  // follows only the newest.
  if (!item._bMoveOnTweening && IsTweening(nIndex)) return {};
  TweenHandle tween = Build(item);
  // Catches the empty handle from Build, so `_ltDescr` keeps its old value and no callbacks are
  // attached.
  if (!tween.IsRunning()) return {};
  item._ltDescr = tween;
  // Callbacks find the item again by index: the list may have been edited meanwhile.
  engine::Ref<LTTween> self(this);
  tween.SetEase(item._animType)
      .SetDelay(item._fDelay)
      .SetOwner(this)
      .OnStart([self, nIndex] {
        if (LTTween* live = self.get()) live->Raise(live->_OnStart, nIndex);
      })
      .OnComplete([self, nIndex, tween] {
        // The component may be gone, or the list shorter, by the time the tween ends; in both
        // cases the end is dropped silently.
        LTTween* live = self.get();
        if (!live || nIndex >= static_cast<int>(live->_lstItems.size())) return;
        Item& done = live->_lstItems[static_cast<size_t>(nIndex)];
        // An older overlapping run must not clear the handle of a newer one: if run A ends while
        // run B is stored, B stays and the item still counts as running. Clearing comes before the
        // event, so a listener sees the finished item as idle and can start it again.
        if (done._ltDescr == tween) done._ltDescr = {};
        live->Raise(live->_OnComplete, nIndex);
      });
  return tween;
}

void LTTween::RunAllTween() {
  // One running item blocks the whole call, even for items with `_bMoveOnTweening`; those restart
  // only through a direct RunTween.
  if (IsTweening()) return;
  for (int i = 0; i < static_cast<int>(_lstItems.size()); ++i) RunTween(i);
}

void LTTween::RunGroup(int nGroup) {
  // Items of other groups may be running; only this group's own items hold it back.
  if (IsGroupTweening(nGroup)) return;
  for (int i = 0; i < static_cast<int>(_lstItems.size()); ++i)
    if (_lstItems[static_cast<size_t>(i)]._nGroup == nGroup) RunTween(i);
}

bool LTTween::IsTweening(int nIndex) const {
  // A bad index counts as not running.
  if (nIndex < 0 || nIndex >= static_cast<int>(_lstItems.size())) return false;
  return _lstItems[static_cast<size_t>(nIndex)]._ltDescr.IsRunning();
}

bool LTTween::IsTweening() const {
  for (const Item& item : _lstItems)
    if (item._ltDescr.IsRunning()) return true;
  return false;
}

bool LTTween::IsGroupTweening(int nGroup) const {
  for (const Item& item : _lstItems)
    if (item._nGroup == nGroup && item._ltDescr.IsRunning()) return true;
  return false;
}

// `_ltDescr` is not registered because it is run-time state rather than a setting.
REGISTER_RECORD(LTTweenItem) {
  r.Field("_nGroup", &LTTweenItem::_nGroup)
      .Field("_target", &LTTweenItem::_target)
      .Field("_animType", &LTTweenItem::_animType)
      .Field("_fTime", &LTTweenItem::_fTime)
      .Field("_fDelay", &LTTweenItem::_fDelay)
      .Field("_bMoveOnTweening", &LTTweenItem::_bMoveOnTweening)
      .Field("_ltType", &LTTweenItem::_ltType)
      .Field("_vtMode", &LTTweenItem::_vtMode)
      .Field("_vtValue", &LTTweenItem::_vtValue)
      .Field("_clrValue", &LTTweenItem::_clrValue)
      .Field("_fValue", &LTTweenItem::_fValue)
      .Field("_mode_move", &LTTweenItem::_mode_move)
      .Field("_mode_alpha", &LTTweenItem::_mode_alpha)
      .Field("_mode_scale", &LTTweenItem::_mode_scale)
      .Field("_mode_rotate", &LTTweenItem::_mode_rotate)
      .Field("_mode_color", &LTTweenItem::_mode_color);
}

// Only the three run calls are exposed by name; the running checks and eventItem() are for C++
// callers.
REGISTER_COMPONENT(LTTween) {
  r.Field("_lstItems", &LTTween::_lstItems)
      .Field("_OnStart", &LTTween::_OnStart)
      .Field("_OnComplete", &LTTween::_OnComplete)
      .Method("RunTween", &LTTween::RunTween)
      .Method("RunAllTween", &LTTween::RunAllTween)
      .Method("RunGroup", &LTTween::RunGroup);
}
