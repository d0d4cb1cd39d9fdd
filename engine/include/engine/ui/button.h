// A button: raises `onClick` (calls bound in the template, then listeners added from code) when
// pressed and released on it while interactable. Subclasses may take over press, release, exit and
// click by overriding the handlers (call the base to keep the look and the click).
#pragma once

#include "engine/core/bound_event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
 public:
  BoundEvent onClick;  ///< the click event

  /// Raises `onClick` when the button is active and interactable.
  void OnPointerClick(PointerEvent& e) override;

 protected:
  /// Raises `onClick` if the button is active and interactable; false when it did nothing.
  bool Press();
};

}  // namespace engine
