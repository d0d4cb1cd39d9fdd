// The cake of the walking level: touched by "ImageGirl", it raises eventCollider.
#pragma once

#include "engine/core/bound_event.h"
#include "levels/interaction/ContactRelay.h"

class Game64Cake : public ContactRelay {
 public:
  engine::BoundEvent eventCollider;  ///< the girl reached it

 protected:
  void OnContact(ContactPhase phase, std::string_view other) override {
    if (phase == ContactPhase::Enter && other == "ImageGirl") eventCollider.Invoke();
  }
};
