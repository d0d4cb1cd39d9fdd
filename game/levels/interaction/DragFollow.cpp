/*
 * The press stores the gap between element and finger in one rectangle's local space and each step
 * adds it back, so both calls must be given the same space.
 */
#include "levels/interaction/DragFollow.h"

#include "engine/ui/screen.h"

engine::Node* DragSpace(const engine::Ref<engine::Node>& space, const engine::Node* element) {
  if (engine::Node* n = space.get()) return n;
  return element ? element->parent() : nullptr;
}

bool DragFollowPress(const engine::Node* space, const engine::Node* element, engine::Vec2 screen,
                     engine::Vec2& offset) {
  engine::Vec2 local;
  if (!space || !element || !engine::ScreenPointToLocalPoint(space, screen, local)) return false;
  // An element at (100, 50) pressed at local (90, 45) stores (10, 5); a later point (120, 45) then
  // moves it to (130, 50).
  offset = element->rect().anchoredPosition - local;
  return true;
}

bool DragFollowStep(const engine::Node* space, engine::Node* element, engine::Vec2 screen,
                    engine::Vec2 offset) {
  engine::Vec2 local;
  if (!space || !element || !engine::ScreenPointToLocalPoint(space, screen, local)) return false;
  element->rect().anchoredPosition = local + offset;
  return true;
}
