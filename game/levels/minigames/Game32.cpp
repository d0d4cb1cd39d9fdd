/*
 * Compares the entry with kAnswer as text, not as a number, so "011" counts as wrong; without a
 * label it is an error too.
 */
#include "levels/minigames/Game32.h"

#include "engine/core/registry.h"

void Game32::ClickOK() {
  const engine::Text* label = textNum.get();
  if (label && label->GetText() == kAnswer)
    ShowWinDirect(objImageQuestion.get(), 0.5f);
  else
    ShowErrorMarker(objImageQuestion.get());
}

REGISTER_COMPONENT(Game32) {
  r.Base<NumberEntryLevel>()
      .Field("textNum", &Game32::textNum)
      .Field("objImageQuestion", &Game32::objImageQuestion);
}
