// The 2D contacts module: once a frame, in FramePhase::Contacts, it takes every collider that takes part,
// computes its world shape, finds overlapping pairs (a Box2D dynamic tree, then Box2D's overlap test),
// and tells both sides of each pair when a contact begins, goes on and ends.
//
// Rules:
// - A pair is reported only when at least one side has a body (Rigidbody2D on its node or an ancestor)
//   and the two are not attached to the same body. Touching edges count as overlapping.
// - Trigger notifications when either collider is a trigger, collision notifications otherwise; a pair
//   whose kind changes ends as the old kind and begins as the new one.
// - Enter in the first contacts phase the pair overlaps, Stay in each later one, Exit in the first one it
//   no longer does. A collider hidden, disabled or destroyed ends its pairs: the exit goes to the other
//   side, and to its own side while that side's components are not destroyed. A Destroy called from a
//   handler ends the pairs in the same phase, so the exit still sees the other collider.
// - Each side's notification goes to every component, enabled or not, on the collider's node and on its
//   body's node when that is another node, that derives from TriggerHandler2D / CollisionHandler2D.
// - Order: existing pairs in the order they began (their Stay or Exit), then new pairs ordered by the
//   creation order of their colliders; in a pair the older collider's side is told first.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {

class Collider2D;

class ContactSystem : public Subsystem {
 public:
  ContactSystem();            ///< created with the engine
  ~ContactSystem() override;  ///< drops the broad-phase tree

  /// Runs the contacts pass in FramePhase::Contacts.
  void OnFrame(FramePhase phase, float dt) override;
  /// Forgets every pair without notifying (the scenes are about to go).
  void OnShutdown() override;

  // Queries on the current poses (not the last phase's), for every collider that takes part, with or
  // without a body, triggers included.

  /// The oldest collider whose shape contains the world point, or null.
  Collider2D* OverlapPoint(Vec2 worldPoint) const;
  /// Every collider whose shape contains the world point, oldest first.
  std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint) const;
  /// Every collider overlapping `collider` now, oldest first, leaving out those on its own node or body.
  std::vector<Collider2D*> OverlapCollider(const Collider2D& collider) const;
  /// True when both take part and their shapes overlap now.
  bool Overlaps(const Collider2D& a, const Collider2D& b) const;

  /// True when the last contacts phase left a contact between the two (either order).
  bool IsTouching(const Collider2D& a, const Collider2D& b) const;
  /// Number of contacts the last contacts phase left.
  size_t contactCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
