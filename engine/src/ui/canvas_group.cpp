/*
 * Registers the canvas group's alpha, interactable and blocksRaycasts values as fields under those
 * names.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/registry.h"

namespace engine {

REGISTER_COMPONENT(CanvasGroup) {
  r.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace engine
