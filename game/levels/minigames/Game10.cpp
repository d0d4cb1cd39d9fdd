/*
 * Judges the entered number against numAnswer when OK is pressed.
 */
#include "levels/minigames/Game10.h"

#include "engine/core/registry.h"

void Game10::ClickOK() {
  // An entry that yields no number equals no int, so it takes the error branch.
  if (Entered() == numAnswer)
    ShowWin(node(), 0.8f);
  else
    ShowError(node());
}

bool Game10::CheckLevel(std::string& why) const {
  if (!CheckEntry("textNum", why)) return false;
  if (numAnswer < 0) {
    why = "numAnswer is negative";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game10) {
  r.Base<NumberEntryLevel>().Field("textNum", &Game10::textNum).Field("numAnswer", &Game10::numAnswer);
}
