/*
 * Turns a click without a drag into a right or wrong answer for the level.
 */
#include "levels/interaction/ButtonWaterMelon.h"

#include "engine/core/registry.h"
#include "levels/interaction/LevelSeams.h"

void ButtonWaterMelon::OnPointerClick(engine::PointerEvent& e) {
  if (hasDrag) {
    hasDrag = false;
    return;
  }
  auto* level = FindLevel<TapAnswerLevel>(game8, node(), "ButtonWaterMelon");
  if (!level) return;
  // The name is read from the pressed node when the event carries one, but the level always
  // receives this component's own node.
  engine::Node* pressed = e.pointerPress ? e.pointerPress.get() : node();
  if (pressed->name() == "ButtonRight")
    level->ClickRight(node());
  else
    level->ClickError(node());
}

REGISTER_COMPONENT(ButtonWaterMelon) { r.Base<DragProp>().Field("game8", &ButtonWaterMelon::game8); }
