/*
 * Turns a reported long press into a win and checks at load how the buttons are wired. The check
 * gathers the buttons under the level's node whose event binds OnLongPress, and refuses the level
 * when there are none.
 */
#include "levels/minigames/Game58.h"

#include "engine/core/registry.h"
#include "levels/interaction/ButtonLongPress.h"

void Game58::OnLongPress() { ShowWin(node(), 0.8f); }

std::vector<ButtonLongPress*> Game58::LongPressButtons() const {
  std::vector<ButtonLongPress*> out;
  for (ButtonLongPress* b : node()->GetComponentsInChildren<ButtonLongPress>(true))
    if (b->onPress.BindsMethod("OnLongPress")) out.push_back(b);
  return out;
}

bool Game58::CheckLevel(std::string& why) const {
  const std::vector<ButtonLongPress*> buttons = LongPressButtons();
  if (buttons.empty()) {
    why = "no long press is bound to OnLongPress";
    return false;
  }
  // One button that reports on every frame is enough to refuse the level, even if the others are
  // set correctly.
  for (const ButtonLongPress* b : buttons)
    if (!b->responseOnceByPress) {
      why = "the long press bound to OnLongPress reports on every frame of the hold";
      return false;
    }
  return true;
}

REGISTER_COMPONENT(Game58) { r.Base<GameBase>().Method("OnLongPress", &Game58::OnLongPress); }
