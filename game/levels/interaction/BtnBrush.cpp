/*
 * Turns drag distance into counted strokes and reports each one either to a level as a fade or as
 * an event.
 */
#include "levels/interaction/BtnBrush.h"

#include <algorithm>

#include "engine/core/event_bus.h"
#include "engine/core/registry.h"
#include "levels/interaction/LevelSeams.h"
#include "shell/Events.h"

void BtnBrush::OnPointerDown(engine::PointerEvent& e) {
  hasDrag = false;
  posLast = e.pressPosition;
}

void BtnBrush::OnDrag(engine::PointerEvent& e) {
  hasDrag = true;
  // Measured from the last stroke's end, so small steps add up: moves of 20 along a line count at
  // 60.
  if (engine::Vec2::Distance(e.position, posLast) <= kStrokeLength) return;
  posLast = e.position;
  ++count;
  if (game70) {
    if (auto* level = FindLevel<BrushFadeLevel>(game70, node(), "BtnBrush"))
      level->ChangeWuziFade(std::max(0.0f, 1.0f - count / 5.0f));
    return;
  }
  engine::EventBus::Publish(Events::BRUSH_MOVEING, count, this);
}

void BtnBrush::OnPointerUp(engine::PointerEvent&) {
  bool tap = !hasDrag;
  hasDrag = false;
  if (tap) engine::EventBus::Publish(Events::BRUSH_CLICK, {}, this);
}

REGISTER_COMPONENT(BtnBrush) {
  r.Field("game70", &BtnBrush::game70).Method("ResetState", &BtnBrush::ResetState);
}
