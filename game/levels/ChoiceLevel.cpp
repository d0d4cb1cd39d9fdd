/*
 * Maps a tap to one of four answers, two wins and two errors, picked by the tapped side and
 * style_.direct.
 */
#include "levels/ChoiceLevel.h"

void ChoiceLevel::Choose(bool right, engine::Node* at) {
  if (HasResult()) return;
  if (!at) at = node();
  if (right && style_.direct)
    ShowWinDirect(at, style_.winDelay);
  else if (right)
    ShowWin(at, style_.winDelay);
  else if (style_.direct)
    ShowErrorMarker(at);
  else
    ShowError(at);
}
