/*
 * Lets a drag shake the small chicken out and a tap answer the level. Both share hasDrag: the
 * click that follows a drag only clears it and gives no answer.
 */
#include "levels/interaction/ButtonChicken.h"

#include "engine/core/registry.h"
#include "levels/interaction/LevelSeams.h"

bool ButtonChicken::ShakeCheck(engine::Vec2 pos) {
  // The reference point moves only when a move counts, so slow dragging adds up to a counted move
  // too.
  if (engine::Vec2::Distance(originalPosition, pos) <= distance) return false;
  originalPosition = pos;
  ++shakeCount;
  return shakeCount > 8;
}

void ButtonChicken::OnDrag(engine::PointerEvent& e) {
  hasDrag = true;
  Follow(e);
  engine::Node* element = _rectTransform.get();
  if (!bBornChicken || !element) return;
  engine::Vec2 pos = element->rect().anchoredPosition;
  if (!ShakeCheck(pos)) return;
  // Cleared before the level is told, so the small chicken drops only once.
  bBornChicken = false;
  if (auto* level = FindLevel<ChickenLevel>(game121, node(), "ButtonChicken")) level->ShowSmallChicken(pos);
}

void ButtonChicken::OnPointerClick(engine::PointerEvent& e) {
  shakeCount = 0;
  originalPosition = {};
  if (hasDrag) {
    hasDrag = false;
    return;
  }
  auto* level = FindLevel<ChickenLevel>(game121, node(), "ButtonChicken");
  if (!level) return;
  // Without a recorded pressed node, this node's own name decides the answer.
  engine::Node* pressed = e.pointerPress ? e.pointerPress.get() : node();
  if (pressed->name() == "ButtonSmall")
    level->ClickRight(node());
  else
    level->ClickError(node());
}

REGISTER_COMPONENT(ButtonChicken) {
  r.Base<DragProp>()
      .Field("game121", &ButtonChicken::game121)
      .Field("bBornChicken", &ButtonChicken::bBornChicken)
      .Field("distance", &ButtonChicken::distance);
}
