/*
 * Judges each release by the element it came from: the card can only set isDown, the butterfly
 * wins once that flag is set, and other releases are errors.
 */
#include "levels/minigames/Game57.h"

#include "engine/core/registry.h"

void Game57::OnPointerUp(engine::Node* obj) {
  if (HasResult() || !obj) return;
  if (obj == titleRect.get()) {
    // A y of -900 sets the flag and -800 does not. Nothing here clears it, so moving the card back
    // up keeps the answer open.
    if (obj->rect().anchoredPosition.y <= kDownY) isDown = true;
  } else if (obj == butterfly.get() && isDown)
    ShowWin(obj, 0.8f);
  else
    ShowError(obj);
}

bool Game57::CheckLevel(std::string& why) const {
  if (!titleRect || !butterfly) {
    why = "titleRect or butterfly not set";
    return false;
  }
  if (titleRect->rect().anchoredPosition.y <= kDownY) {
    why = "the question card starts down";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game57) {
  r.Base<GameBase>()
      .Field("titleRect", &Game57::titleRect)
      .Field("butterfly", &Game57::butterfly)
      .Method("OnPointerUp", &Game57::OnPointerUp);
}
