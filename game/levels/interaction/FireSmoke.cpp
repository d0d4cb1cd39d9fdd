/*
 * Funnels trigger and collision contacts into one name test that fires the matching pipe event; a
 * contact with an object of another name does nothing.
 */
#include "levels/interaction/FireSmoke.h"

#include "engine/core/registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"

void FireSmoke::Touch(const engine::Node* other) {
  if (!other) return;
  if (other->name() == "PipeLineLeft")
    eventPipeLineLeft.Invoke();
  else if (other->name() == "PipeLineRight")
    eventPipeLineRight.Invoke();
}

// A null collider is turned into a null node, which Touch ignores.
void FireSmoke::OnTriggerEnter2D(engine::Collider2D* other) { Touch(other ? other->node() : nullptr); }

void FireSmoke::OnCollisionEnter2D(const engine::Collision2D& collision) { Touch(collision.node); }

REGISTER_COMPONENT(FireSmoke) {
  r.Field("eventPipeLineLeft", &FireSmoke::eventPipeLineLeft)
      .Field("eventPipeLineRight", &FireSmoke::eventPipeLineRight);
}
