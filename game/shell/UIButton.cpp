/*
 * Turns pointer events into clicks, click series and long presses. OnPointerDown stamps the time
 * and resets both flags, Update polls the hold, and OnPointerClick reads m_longPressTrigger to
 * drop the click that ends a long press.
 */
#include "shell/UIButton.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace {
float Now() { return static_cast<float>(engine::Engine::Get().time().time); }
}  // namespace

void UIButton::OnPointerDown(engine::PointerEvent& e) {
  Button::OnPointerDown(e);
  m_curPointDownTime = Now();
  m_isStartPress = true;
  m_longPressTrigger = false;
}

void UIButton::OnPointerUp(engine::PointerEvent& e) {
  Button::OnPointerUp(e);
  // m_longPressTrigger is left alone here, since the click handler still needs it; only the next
  // press clears it.
  m_isStartPress = false;
}

void UIButton::OnPointerExit(engine::PointerEvent& e) {
  Button::OnPointerExit(e);
  m_isStartPress = false;
}

void UIButton::Update() {
  Button::Update();
  if (!m_isStartPress || m_longPressTrigger) return;
  // With the default hold of 1 s, a press at 5.0 fires in the first update later than 6.0.
  if (Now() - m_curPointDownTime > m_longPressTime) {
    m_longPressTrigger = true;
    m_isStartPress = false;
    m_onLongPress.Invoke();
  }
}

void UIButton::OnPointerClick(engine::PointerEvent& e) {
  if (m_longPressTrigger || !isActiveAndEnabled() || !IsInteractable()) return;
  // Counts arrive one by one, so a double click raises the ordinary click first; a fourth click
  // raises nothing.
  switch (e.clickCount) {
    case 1:
      Button::OnPointerClick(e);
      break;
    case 2:
      m_onDoubleClick.Invoke();
      break;
    case 3:
      m_onThreeClick.Invoke();
      break;
    default:
      break;
  }
}

REGISTER_COMPONENT(UIButton) {
  r.Base<engine::Button>()
      .Field("m_onLongPress", &UIButton::m_onLongPress)
      .Field("m_onDoubleClick", &UIButton::m_onDoubleClick)
      .Field("m_onThreeClick", &UIButton::m_onThreeClick)
      .Field("m_longPressTime", &UIButton::m_longPressTime);
}
