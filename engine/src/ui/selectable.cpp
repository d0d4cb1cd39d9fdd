#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/ui/canvas_group.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
  interactable = value;
  RefreshLook();
}

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  // Checked every frame by every widget: the groups above are looked for again only when the tree
  // changed (which also keeps these pointers alive until then).
  const uint64_t epoch = TreeEpoch();
  if (epoch != groupsEpoch_) {
    groupsAbove_.clear();
    for (const Node* n = node(); n; n = n->parent())
      for (const auto& c : n->components())
        if (c->kind() == ComponentKind::CanvasGroup)
          groupsAbove_.push_back(static_cast<const CanvasGroup*>(c.get()));
    groupsEpoch_ = epoch;
  }
  for (const CanvasGroup* g : groupsAbove_)
    if (g->enabled() && !g->destroyed() && !g->interactable) return false;
  return true;
}

SelectionState Selectable::currentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEvent&) {
  if (!IsInteractable()) return;
  pointerDown_ = true;
  RefreshLook();
}

void Selectable::OnPointerUp(PointerEvent&) {
  pointerDown_ = false;
  RefreshLook();
}

void Selectable::OnPointerEnter(PointerEvent&) {
  pointerInside_ = true;
  RefreshLook();
}

void Selectable::OnPointerExit(PointerEvent&) {
  pointerInside_ = false;
  RefreshLook();
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = Ref<Graphic>(node()->GetComponent<Graphic>());
}

void Selectable::OnEnable() { RefreshLook(); }

void Selectable::OnDisable() {
  pointerDown_ = pointerInside_ = false;
  Show(SelectionState::Normal);
}

// Updates only reach an active and enabled widget, so its node need not be looked at every frame.
void Selectable::Update() { ShowIfChanged(currentState()); }

void Selectable::RefreshLook() {
  ShowIfChanged(isActiveAndEnabled() ? currentState() : SelectionState::Normal);
}

void Selectable::ShowIfChanged(SelectionState s) {
  if (s != shown_ || !tinted_) Show(s);
}

Color Selectable::TintOf(SelectionState s) const {
  switch (s) {
    case SelectionState::Pressed:
      return pressedColor;
    case SelectionState::Disabled:
      return disabledColor;
    default:
      return normalColor;
  }
}

void Selectable::Show(SelectionState s) {
  Graphic* g = transition == SelectionTransition::ColorTint ? targetGraphic.get() : nullptr;
  if (!g) {
    shown_ = s;
    return;
  }
  // The tint multiplies the graphic's own colour. When someone else changed the colour since we
  // last wrote it (a fade, a code tint), that is the new own colour as seen through our tint.
  if (!tinted_) {
    base_ = g->color;
  } else if (!(g->color == written_)) {
    Color t = TintOf(shown_);
    auto undo = [](float c, float tint, float old) {
      return tint > 1e-4f ? std::clamp(c / tint, 0.f, 1.f) : old;
    };
    base_ = {undo(g->color.r, t.r, base_.r), undo(g->color.g, t.g, base_.g), undo(g->color.b, t.b, base_.b),
             undo(g->color.a, t.a, base_.a)};
  }
  Color t = TintOf(s);
  g->color = {base_.r * t.r, base_.g * t.g, base_.b * t.b, base_.a * t.a};
  written_ = g->color;
  tinted_ = true;
  shown_ = s;
}

REGISTER_COMPONENT(Selectable) {
  r.Field("interactable", &Selectable::interactable)
      .Field("transition", &Selectable::transition)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("normalColor", &Selectable::normalColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor);
}

}  // namespace engine
