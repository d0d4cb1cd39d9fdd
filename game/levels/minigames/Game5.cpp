#include "levels/minigames/Game5.h"

#include "engine/core/registry.h"
#include "engine/ui/button.h"

bool Game5::CheckLevel(std::string& why) const {
  for (const engine::Button* b : node()->GetComponentsInChildren<engine::Button>(true))
    if (b->onClick.BindsMethod("ClickOK")) return true;
  why = "no button is bound to ClickOK";
  return false;
}

REGISTER_COMPONENT(Game5) {
  r.Base<GameBase>().Method("ClickOK", &Game5::ClickOK).Method("ClickError", &Game5::ClickError);
}
