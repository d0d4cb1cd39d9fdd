// Base of the interactive widgets (button, input field, scrollbar): the interactable flag, which
// canvas groups above can veto, and the look of the normal, pressed and not-pressable states as a
// tint of a target graphic.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/input/pointer_handlers.h"
#include "engine/ui/enum_field.h"
#include "engine/ui/graphic.h"

namespace engine {

class CanvasGroup;

/// How a widget shows its state.
enum class SelectionTransition { None, ColorTint };
/// The state a widget shows.
enum class SelectionState { Normal, Pressed, Disabled };

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  bool interactable = true;                                         ///< false: not pressable, shown disabled
  SelectionTransition transition = SelectionTransition::ColorTint;  ///< how the state is shown
  Ref<Graphic> targetGraphic;                           ///< tinted graphic; default: the node's own
  Color normalColor{1, 1, 1, 1};                        ///< tint when idle
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};        ///< tint while pressed
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};  ///< tint while not interactable

  /// Sets `interactable` and shows the new state at once.
  void SetInteractable(bool value);
  /// True when `interactable` is set and no enabled canvas group above forbids interaction.
  bool IsInteractable() const;
  /// The state shown now.
  SelectionState currentState() const;
  /// A press on this widget is in progress.
  bool isPointerDown() const { return pointerDown_; }
  /// The pressing pointer is over the widget.
  bool isPointerInside() const { return pointerInside_; }

  void OnPointerDown(PointerEvent& e) override;   ///< shows the pressed state
  void OnPointerUp(PointerEvent& e) override;     ///< back to normal
  void OnPointerEnter(PointerEvent& e) override;  ///< pointer over the widget
  void OnPointerExit(PointerEvent& e) override;   ///< pointer left: no longer shown pressed

  void Awake() override;      ///< picks the default target graphic
  void OnEnable() override;   ///< shows the current state
  void OnDisable() override;  ///< forgets the press, shows the normal look
  void Update() override;     ///< follows changes of `interactable` and of canvas groups

 protected:
  /// Shows `currentState()` if it differs from what is shown.
  void RefreshLook();

  bool pointerDown_ = false;
  bool pointerInside_ = false;

 private:
  Color TintOf(SelectionState s) const;
  void ShowIfChanged(SelectionState s);
  void Show(SelectionState s);

  // The canvas groups on this node and above, as of the tree epoch `groupsEpoch_`.
  mutable std::vector<const CanvasGroup*> groupsAbove_;
  mutable uint64_t groupsEpoch_ = 0;
  SelectionState shown_ = SelectionState::Normal;
  bool tinted_ = false;  // the target's colour was written by us
  Color base_;           // the target's own colour, before our tint
  Color written_;        // what we last wrote
};

}  // namespace engine

BT_ENUM_FIELD(engine::SelectionTransition, "None", "ColorTint");
