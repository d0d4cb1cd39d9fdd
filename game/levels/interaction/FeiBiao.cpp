/*
 * Trigger and collision entries both lead to Touch, which picks the event by the other node's name
 * and ignores other names.
 */
#include "levels/interaction/FeiBiao.h"

#include "engine/core/registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"

void FeiBiao::Touch(const engine::Node* other) {
  // Contacts reach disabled components too; a dart is disabled once it has stuck.
  if (!enabled() || !other) return;
  if (other->name() == "Biao")
    eventColliderFeiBiao.Invoke();
  else if (other->name() == "Ba")
    eventColliderBa.Invoke();
}

// A null collider is passed on as a null node, which Touch ignores.
void FeiBiao::OnTriggerEnter2D(engine::Collider2D* other) { Touch(other ? other->node() : nullptr); }

void FeiBiao::OnCollisionEnter2D(const engine::Collision2D& collision) { Touch(collision.node); }

REGISTER_COMPONENT(FeiBiao) {
  r.Field("eventColliderFeiBiao", &FeiBiao::eventColliderFeiBiao)
      .Field("eventColliderBa", &FeiBiao::eventColliderBa);
}
