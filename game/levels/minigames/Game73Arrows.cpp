/*
 * Sorts contacts by the other side's name and raises the matching bound event. Every phase except
 * Exit raises the stay event, so its listeners must bear repeated calls; other names raise
 * nothing.
 */
#include "levels/minigames/Game73Arrows.h"

#include "engine/core/registry.h"

void Game73Arrows::OnContact(ContactPhase phase, std::string_view other) {
  const bool exit = phase == ContactPhase::Exit;
  if (other == "ImagePrevious")
    (exit ? evnetPreviousExit : eventPrevious).Invoke();
  else if (other == "ImageNext")
    (exit ? evnetNextExit : eventNext).Invoke();
}

REGISTER_COMPONENT(Game73Arrows) {
  r.Field("eventPrevious", &Game73Arrows::eventPrevious)
      .Field("eventNext", &Game73Arrows::eventNext)
      .Field("evnetPreviousExit", &Game73Arrows::evnetPreviousExit)
      .Field("evnetNextExit", &Game73Arrows::evnetNextExit);
}
