/*
 * Gives a top-level canvas its fixed rectangle and decides whether a canvas sorts on its own; both
 * depend on whether a canvas that is not destroyed sits on an ancestor node.
 */
#include "engine/ui/canvas.h"

#include "engine/core/registry.h"
#include "engine/ui/screen.h"

namespace engine {

static bool HasCanvasAbove(const Node* n) {
  // Starts at the parent, so a canvas on the node itself does not count; a disabled one above
  // does.
  for (const Node* p = n->parent(); p; p = p->parent())
    for (const auto& c : p->components())
      if (c->kind() == ComponentKind::Canvas && !c->destroyed()) return true;
  return false;
}

bool Canvas::IsSortingRoot() const { return IsSortingRootUnder(HasCanvasAbove(node())); }

void Canvas::Awake() {
  if (HasCanvasAbove(node())) return;
  // Canvas pixels are reference pixels; the 0.01 scale turns them into world units.
  RectTransform& r = node()->rect();
  r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
  r.anchoredPosition = {0, 0};
  r.z = 0;
  r.sizeDelta = {kReferenceWidth, kReferenceHeight};
  r.localScale = {1 / kPixelsPerUnit, 1 / kPixelsPerUnit, 1 / kPixelsPerUnit};
  r.localEuler = {0, 0, 0};
}

REGISTER_COMPONENT(Canvas) {
  r.Field("overrideSorting", &Canvas::overrideSorting).Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine
