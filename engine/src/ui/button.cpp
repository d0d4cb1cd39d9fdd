/*
 * Turns a pointer click or a direct Press call into onClick, but only while the button is active,
 * enabled and interactable.
 */
#include "engine/ui/button.h"

#include "engine/core/registry.h"

namespace engine {

void Button::OnPointerClick(PointerEvent&) { Press(); }

bool Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

REGISTER_COMPONENT(Button) { r.Base<Selectable>().Field("onClick", &Button::onClick); }

}  // namespace engine
