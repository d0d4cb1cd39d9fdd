/*
 * Joins two taps through a pair of flags and a delayed check per tap. With taps at 0 and 0.05 s,
 * the check at 0.1 s sees both flags and wins, and the one at 0.15 s finds the result and returns.
 */
#include "levels/minigames/Game41.h"

#include "engine/core/registry.h"

void Game41::MomClick() {
  if (HasResult()) return;
  isMom = true;
  After(0.1f, [this] { Check(); });
}

void Game41::gfClick() {
  if (HasResult()) return;
  isGF = true;
  After(0.1f, [this] { Check(); });
}

void Game41::Check() {
  // The second tap's check comes after the win: the level has its result, nothing more happens.
  if (HasResult()) return;
  if (isMom && isGF) {
    if (engine::Node* n = bg1.get()) n->SetActive(false);
    if (engine::Node* n = bg2.get()) n->SetActive(true);
    ShowWin(node(), 0.8f);
    return;
  }
  // Clearing both makes a late partner start afresh: with taps at 0 and 0.2 s, each check finds
  // one flag and shows its own error.
  isMom = false;
  isGF = false;
  ShowError(node());
}

bool Game41::CheckLevel(std::string& why) const {
  if (!bg1 || !bg2) {
    why = "bg1 or bg2 is not set";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game41) {
  r.Base<GameBase>()
      .Field("bg1", &Game41::bg1)
      .Field("bg2", &Game41::bg2)
      .Method("MomClick", &Game41::MomClick)
      .Method("gfClick", &Game41::gfClick);
}
