// Smoke that reports touching the left or the right pipe (objects named "PipeLineLeft" and
// "PipeLineRight") to the scene.
#pragma once

#include "engine/core/bound_event.h"
#include "engine/core/component.h"
#include "engine/physics/collision_handler_2d.h"
#include "engine/physics/trigger_handler_2d.h"

class FireSmoke : public engine::Component,
                  public engine::TriggerHandler2D,
                  public engine::CollisionHandler2D {
 public:
  engine::BoundEvent eventPipeLineLeft;   ///< touched the left pipe
  engine::BoundEvent eventPipeLineRight;  ///< touched the right pipe

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  void Touch(const engine::Node* other);
};
