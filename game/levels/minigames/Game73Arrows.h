// The arrow sign of the steering level: while it overlaps "ImagePrevious" or "ImageNext" it raises
// that area's stay event, and the exit event when it leaves it.
#pragma once

#include "engine/core/bound_event.h"
#include "levels/interaction/ContactRelay.h"

class Game73Arrows : public ContactRelay {
 public:
  engine::BoundEvent eventPrevious;      ///< on "ImagePrevious", every contacts phase
  engine::BoundEvent eventNext;          ///< on "ImageNext", every contacts phase
  engine::BoundEvent evnetPreviousExit;  ///< left "ImagePrevious"
  engine::BoundEvent evnetNextExit;      ///< left "ImageNext"

 protected:
  void OnContact(ContactPhase phase, std::string_view other) override;
};
