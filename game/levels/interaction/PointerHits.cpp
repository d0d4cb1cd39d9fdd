/*
 * Switches raycastTarget on the element's image, or on its text when there is no image; a null
 * element is ignored.
 */
#include "levels/interaction/PointerHits.h"

#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void SetPointerHits(engine::Node* element, bool on) {
  if (!element) return;
  if (auto* image = element->GetComponent<engine::Image>())
    image->raycastTarget = on;
  else if (auto* text = element->GetComponent<engine::Text>())
    text->raycastTarget = on;
}
