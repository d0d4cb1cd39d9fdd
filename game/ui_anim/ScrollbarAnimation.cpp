#include "ui_anim/ScrollbarAnimation.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"

void ScrollbarAnimation::Update() {
  engine::Scrollbar* bar = mScrollbar.get();
  if (!bar) return;
  float step = engine::Engine::Get().time().deltaTime / 10.0f;
  // The turn is decided on the value before the scrollbar clamps it.
  float value = bar->value + (bAdd ? step : -step);
  bar->SetValue(value);
  if (bAdd && value > 1) bAdd = false;
  if (!bAdd && value < 0) bAdd = true;
}

REGISTER_COMPONENT(ScrollbarAnimation) {
  r.Field("mScrollbar", &ScrollbarAnimation::mScrollbar).Field("bAdd", &ScrollbarAnimation::bAdd);
}
