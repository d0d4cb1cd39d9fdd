/*
 * Compares the entered number with kAnswer on OK; an entry without a number is an error.
 */
#include "levels/minigames/Game24.h"

#include "engine/core/registry.h"

void Game24::ClickOK() {
  if (Entered() == kAnswer)
    ShowWin(node(), 0.8f);
  else
    ShowError(node());
}

REGISTER_COMPONENT(Game24) { r.Base<NumberEntryLevel>().Field("textNumber", &Game24::textNumber); }
