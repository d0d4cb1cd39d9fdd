/*
 * Judges typed text against the answer supplied by the derived level and shows the outcome at the
 * level's own node.
 */
#include "levels/TypedAnswerLevel.h"

#include "engine/core/registry.h"

void TypedAnswerLevel::ConfirmClick() {
  // Once there is a result, further presses must not judge again.
  if (HasResult()) return;
  const engine::InputField* field = inputField.get();
  if (field && Matches(field->GetText(), Answer()))
    ShowWin(node(), 0.8f);
  else
    ShowError(node());
}

bool TypedAnswerLevel::CheckLevel(std::string& why) const {
  if (inputField.get()) return true;
  why = "inputField not set";
  return false;
}

REGISTER_COMPONENT(TypedAnswerLevel) {
  r.Base<GameBase>()
      .Field("inputField", &TypedAnswerLevel::inputField)
      .Method("ConfirmClick", &TypedAnswerLevel::ConfirmClick);
}
