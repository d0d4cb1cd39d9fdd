// The maze's player: touching "ImageTarget" raises eventSuccess, touching "map" eventFailed.
#pragma once

#include "engine/core/bound_event.h"
#include "levels/interaction/ContactRelay.h"

class Game36Role : public ContactRelay {
 public:
  engine::BoundEvent eventSuccess;  ///< reached the goal
  engine::BoundEvent eventFailed;   ///< walked into a wall

 protected:
  void OnContact(ContactPhase phase, std::string_view other) override {
    if (phase != ContactPhase::Enter) return;
    if (other == "ImageTarget")
      eventSuccess.Invoke();
    else if (other == "map")
      eventFailed.Invoke();
  }
};
