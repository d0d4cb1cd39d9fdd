// Hands the level the 2D contacts of the node it sits on, by the other side's name: the companions of
// the walking, maze and steering levels derive from it and say which name raises which event.
// Trigger and collision contacts are told alike.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/physics/collision_handler_2d.h"
#include "engine/physics/trigger_handler_2d.h"

class ContactRelay : public engine::Component,
                     public engine::TriggerHandler2D,
                     public engine::CollisionHandler2D {
 public:
  enum class ContactPhase { Enter, Stay, Exit };

  void OnTriggerEnter2D(engine::Collider2D* other) override { Relay(ContactPhase::Enter, other); }
  void OnTriggerStay2D(engine::Collider2D* other) override { Relay(ContactPhase::Stay, other); }
  void OnTriggerExit2D(engine::Collider2D* other) override { Relay(ContactPhase::Exit, other); }
  void OnCollisionEnter2D(const engine::Collision2D& c) override { Relay(ContactPhase::Enter, c.collider); }
  void OnCollisionStay2D(const engine::Collision2D& c) override { Relay(ContactPhase::Stay, c.collider); }
  void OnCollisionExit2D(const engine::Collision2D& c) override { Relay(ContactPhase::Exit, c.collider); }

 protected:
  /// A contact with the node named `other` (empty when it was destroyed) began, goes on or ended.
  virtual void OnContact(ContactPhase phase, std::string_view other) = 0;

 private:
  void Relay(ContactPhase phase, engine::Collider2D* other);
};
