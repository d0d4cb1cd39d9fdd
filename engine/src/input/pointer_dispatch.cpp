/*
 * Each finger's PointerEvent carries the state from one call to the next: Press picks the press
 * and drag targets, Move works on them, and Release settles click and drop before clearing them.
 * Targets come from a hit test followed by a walk up the parents to the nearest node with a
 * fitting handler. The record stays in the map after the finger lifts, which is how the click
 * count and last target survive until the next press.
 */
#include "pointer_dispatch.h"

#include <algorithm>
#include <utility>

#include "engine/input/hit_test.h"

namespace engine {
namespace {

// The press target changes through here so `lastPress` remembers the previous one (click series).
void SetPress(PointerEvent& e, Ref<Node> target) {
  // Clearing the target on release therefore moves it into `lastPress`, while a null target is
  // never stored there.
  if (e.pointerPress == target) return;
  if (e.pointerPress) e.lastPress = e.pointerPress;
  e.pointerPress = target;
}

// The chain from `n` up to its top node (scene roots left out).
std::vector<Ref<Node>> Chain(Node* n) {
  std::vector<Ref<Node>> out;
  for (; n && n->parent(); n = n->parent()) out.emplace_back(n);
  return out;
}

}  // namespace

void PointerDispatcher::ExitAll(Pointer& p) {
  // The list is emptied before any handler runs, so handlers see a finger that hovers over
  // nothing.
  auto hovered = std::move(p.hovered);
  p.hovered.clear();
  p.e.pointerEnter.reset();
  for (auto& n : hovered)
    ExecuteOn<PointerExitHandler>(n.get(), [&](PointerExitHandler& h) { h.OnPointerExit(p.e); });
}

void PointerDispatcher::UpdateHover(Pointer& p, Node* target) {
  Ref<Node> enter(target);
  if (enter == p.e.pointerEnter && (!target || !p.hovered.empty())) return;
  // Nodes left get an exit, nodes newly under the pointer an enter, innermost first.
  std::vector<Ref<Node>> next = Chain(target);
  // Hover state is updated before the calls, which walk local copies. Moving from button A to its
  // sibling B inside panel P sends an exit to A and an enter to B; P is in both chains and gets
  // neither.
  auto old = std::exchange(p.hovered, next);
  p.e.pointerEnter = enter;
  auto has = [](const std::vector<Ref<Node>>& v, const Ref<Node>& n) {
    return std::find(v.begin(), v.end(), n) != v.end();
  };
  for (auto& n : old)
    if (!has(next, n))
      ExecuteOn<PointerExitHandler>(n.get(), [&](PointerExitHandler& h) { h.OnPointerExit(p.e); });
  for (auto& n : next)
    if (!has(old, n))
      ExecuteOn<PointerEnterHandler>(n.get(), [&](PointerEnterHandler& h) { h.OnPointerEnter(p.e); });
}

void PointerDispatcher::Press(int id, Vec2 screen, double now) {
  Pointer& p = pointers_[id];
  // Ends an unfinished press at its last position, so its up and end-drag handlers still run.
  if (p.down) Release(id, p.e.position);
  PointerEvent& e = p.e;
  Ref<Node> hit(HitTest(screen));
  e.pointerId = id;
  e.position = e.pressPosition = screen;
  e.delta = e.scrollDelta = {};
  e.pointerCurrentRaycast = e.pointerPressRaycast = hit;
  e.eligibleForClick = true;
  e.dragging = false;
  e.useDragThreshold = true;
  e.used = false;
  p.down = true;
  if (onPress) onPress(hit.get());
  UpdateHover(p, hit.get());

  Ref<Node> pressed(FindHandlerNode<PointerDownHandler>(hit.get()));
  ExecuteOn<PointerDownHandler>(pressed.get(), [&](PointerDownHandler& h) { h.OnPointerDown(e); });
  // Without a down handler the nearest click handler becomes the press target, since Release
  // compares against that node to decide on a click.
  if (!pressed) pressed = Ref<Node>(FindHandlerNode<PointerClickHandler>(hit.get()));
  // A click series needs the same target each time, each press within the multi-click time.
  if (pressed == e.lastPress && now - e.clickTime < kMultiClickTime)
    ++e.clickCount;
  else
    e.clickCount = 1;
  SetPress(e, pressed);
  e.rawPointerPress = hit;
  // Set after the comparison above, so time is measured from press to press. With a limit of 0.3,
  // presses on one target at 0, 0.2 and 0.4 count 1, 2 and 3.
  e.clickTime = now;

  e.pointerDrag = Ref<Node>(FindHandlerNode<DragHandler>(hit.get()));
  ExecuteOn<InitializePotentialDragHandler>(
      e.pointerDrag.get(), [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void PointerDispatcher::Move(int id, Vec2 screen) {
  auto it = pointers_.find(id);
  if (it == pointers_.end() || !it->second.down) return;
  Pointer& p = it->second;
  PointerEvent& e = p.e;
  e.delta = screen - e.position;
  e.position = screen;
  Ref<Node> hit(HitTest(screen));
  e.pointerCurrentRaycast = hit;
  UpdateHover(p, hit.get());
  // Hover has been updated by now, even for a finger that stands still or has nothing to drag.
  if ((e.delta.x == 0 && e.delta.y == 0) || !e.pointerDrag) return;
  Ref<Node> drag = e.pointerDrag;
  if (!e.dragging) {
    // Measured from the press point, so slow movement adds up. With a threshold of 10, an offset
    // of (6, 8) gives 36 + 64 = 100, which is not below 100, and the drag starts.
    Vec2 d = e.position - e.pressPosition;
    if (e.useDragThreshold && d.x * d.x + d.y * d.y < kDragThreshold * kDragThreshold) return;
    ExecuteOn<BeginDragHandler>(drag.get(), [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
    e.dragging = true;
  }
  // A drag taken by another element (a scroll view around a button) cancels the press.
  if (e.pointerPress != drag) {
    Ref<Node> press = e.pointerPress;
    ExecuteOn<PointerUpHandler>(press.get(), [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    e.eligibleForClick = false;
    SetPress(e, nullptr);
    e.rawPointerPress.reset();
  }
  ExecuteOn<DragHandler>(drag.get(), [&](DragHandler& h) { h.OnDrag(e); });
}

void PointerDispatcher::Release(int id, Vec2 screen) {
  auto it = pointers_.find(id);
  if (it == pointers_.end() || !it->second.down) return;
  Pointer& p = it->second;
  PointerEvent& e = p.e;
  e.delta = screen - e.position;
  e.position = screen;
  // Everything this release decides comes from one hit test made before any handler runs.
  Ref<Node> hit(HitTest(screen));
  e.pointerCurrentRaycast = hit;
  Ref<Node> press = e.pointerPress;
  Ref<Node> drag = e.pointerDrag;
  bool dragged = e.dragging && drag;
  // A click needs the release to be over the same click target as the press. Two nulls also match,
  // but ExecuteOn does nothing for a null node.
  bool click = e.eligibleForClick && press == Ref<Node>(FindHandlerNode<PointerClickHandler>(hit.get()));
  Ref<Node> dropTarget(dragged ? FindHandlerNode<DropHandler>(hit.get()) : nullptr);

  ExecuteOn<PointerUpHandler>(press.get(), [&](PointerUpHandler& h) { h.OnPointerUp(e); });
  if (click)
    ExecuteOn<PointerClickHandler>(press.get(), [&](PointerClickHandler& h) { h.OnPointerClick(e); });
  if (dragged) ExecuteOn<DropHandler>(dropTarget.get(), [&](DropHandler& h) { h.OnDrop(e); });
  e.eligibleForClick = false;
  SetPress(e, nullptr);
  e.rawPointerPress.reset();
  // Runs after the drop, with `pointerPress` already cleared but `dragging` and `pointerDrag`
  // still set for the handler to read.
  if (dragged) ExecuteOn<EndDragHandler>(drag.get(), [&](EndDragHandler& h) { h.OnEndDrag(e); });
  e.dragging = false;
  e.pointerDrag.reset();
  p.down = false;
  // A lifted finger is over nothing any more.
  ExitAll(p);
}

void PointerDispatcher::Scroll(Vec2 screen, Vec2 delta) {
  // A wheel step uses a temporary event, so it does not disturb any finger's record.
  PointerEvent e;
  e.position = e.pressPosition = screen;
  e.scrollDelta = delta;
  Node* hit = HitTest(screen);
  e.pointerCurrentRaycast = Ref<Node>(hit);
  ExecuteOn<ScrollHandler>(FindHandlerNode<ScrollHandler>(hit), [&](ScrollHandler& h) { h.OnScroll(e); });
}

const PointerEvent* PointerDispatcher::Data(int id) const {
  auto it = pointers_.find(id);
  return it != pointers_.end() && it->second.down ? &it->second.e : nullptr;
}

}  // namespace engine
