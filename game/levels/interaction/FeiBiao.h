// A dart: a contact with an object named "Biao" (a dart already stuck) or "Ba" (the target) is
// reported to the scene. A disabled dart (one that has stuck) reports nothing.
#pragma once

#include "engine/core/bound_event.h"
#include "engine/core/component.h"
#include "engine/physics/collision_handler_2d.h"
#include "engine/physics/trigger_handler_2d.h"

class FeiBiao : public engine::Component, public engine::TriggerHandler2D, public engine::CollisionHandler2D {
 public:
  engine::BoundEvent eventColliderFeiBiao;  ///< touched a stuck dart
  engine::BoundEvent eventColliderBa;       ///< touched the target

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  void Touch(const engine::Node* other);
};
