#include "engine/physics/contact_system.h"

#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "box2d_shape.h"
#include "collider_registry.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_handler_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/trigger_handler_2d.h"

namespace engine {
namespace {

// One collider of a pair, as ids so a handler destroying anything leaves nothing dangling.
struct Side {
  ObjectId collider, node, body, bodyNode;
};

struct Pair {
  Side side[2];  // side[0] is the older collider
  bool trigger = false;
};

enum class Phase { Enter, Stay, Exit };

struct Event {
  Pair pair;
  Phase phase;
};

struct PairKey {
  uint64_t a, b;
  bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
  size_t operator()(const PairKey& k) const {
    return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b);
  }
};
PairKey KeyOf(const Pair& p) { return {IdKey(p.side[0].collider), IdKey(p.side[1].collider)}; }

struct Participant {
  Collider2D* collider;
  Rigidbody2D* body;
};

// The colliders taking part, oldest first, with their bodies. The body is looked up once per node: a
// maze node may carry a hundred shapes.
std::vector<Participant> Participants() {
  std::vector<Participant> out;
  std::unordered_map<const Node*, Rigidbody2D*> bodies;
  for (const LiveCollider& l : LiveColliders()) {
    // Only colliders enter the list, and a live id is the same object: no cast check needed.
    auto* c = static_cast<Collider2D*>(ObjectTable::Resolve(l.id));
    if (!c || !c->node()) continue;
    auto [it, added] = bodies.try_emplace(c->node(), nullptr);
    if (added) it->second = c->attachedRigidbody();
    if (TakesPart(*c, it->second)) out.push_back({c, it->second});
  }
  return out;
}

}  // namespace

struct ContactSystem::Impl {
  struct Entry {
    Side side;
    bool trigger = false;
    Box2DShape shape;
  };
  struct Proxy {
    int32 id = -1;
    size_t entry = 0;
    uint64_t frame = 0;
  };

  b2DynamicTree tree;
  std::unordered_map<uint64_t, Proxy> proxies;  // by collider id; element addresses stay put
  std::vector<Entry> entries;                   // this pass's participants, oldest first
  std::vector<Pair> pairs;                      // live contacts in the order they began
  uint64_t frame = 0;

  void Gather();
  std::vector<std::pair<size_t, size_t>> FindOverlaps();
  void Pass();
  bool EndLostPairs(std::vector<Event>& events);
  void Deliver(const std::vector<Event>& events);
  void DeliverSide(const Pair& pair, int s, Phase phase);
};

void ContactSystem::Impl::Gather() {
  ++frame;
  entries.clear();
  for (auto [c, body] : Participants()) {
    Entry e;
    if (!MakeBox2DShape(c->WorldShape(), e.shape)) continue;  // flat: touches nothing
    e.side = {c->id(), c->node()->id(), body ? body->id() : ObjectId{},
              body ? body->node()->id() : ObjectId{}};
    e.trigger = c->isTrigger;
    Proxy& p = proxies[IdKey(c->id())];
    if (p.id < 0)
      p.id = tree.CreateProxy(e.shape.aabb, &p);
    else
      tree.MoveProxy(p.id, e.shape.aabb, b2Vec2_zero);
    p.entry = entries.size();
    p.frame = frame;
    entries.push_back(e);
  }
  for (auto it = proxies.begin(); it != proxies.end();) {
    if (it->second.frame == frame) {
      ++it;
      continue;
    }
    tree.DestroyProxy(it->second.id);
    it = proxies.erase(it);
  }
}

std::vector<std::pair<size_t, size_t>> ContactSystem::Impl::FindOverlaps() {
  // Every pair needs a body, so only shapes with one look around; a pair of two bodies is taken once, when
  // the older one looks.
  struct Query {
    Impl* self;
    size_t i;
    std::vector<std::pair<size_t, size_t>>* out;
    bool QueryCallback(int32 proxyId) {
      size_t j = static_cast<Proxy*>(self->tree.GetUserData(proxyId))->entry;
      const Entry& a = self->entries[i];
      const Entry& b = self->entries[j];
      if (j == i || (b.side.body && j < i)) return true;
      if (a.side.body == b.side.body) return true;  // shapes of one body
      if (Box2DOverlap(a.shape, b.shape)) out->emplace_back(std::min(i, j), std::max(i, j));
      return true;
    }
  };
  std::vector<std::pair<size_t, size_t>> out;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].side.body) continue;
    Query q{this, i, &out};
    tree.Query(&q, entries[i].shape.aabb);
  }
  std::sort(out.begin(), out.end());  // the tree's visiting order is not ours to rely on
  return out;
}

void ContactSystem::Impl::Pass() {
  if (LiveColliders().empty() && pairs.empty() && proxies.empty()) return;  // a screen without colliders
  Gather();
  auto overlaps = FindOverlaps();
  std::unordered_map<PairKey, size_t, PairKeyHash> current;
  for (size_t k = 0; k < overlaps.size(); ++k)
    current[{IdKey(entries[overlaps[k].first].side.collider),
             IdKey(entries[overlaps[k].second].side.collider)}] = k;

  std::vector<char> continued(overlaps.size(), 0);
  std::vector<Pair> kept;
  std::vector<Event> events;
  for (Pair& p : pairs) {
    if (auto it = current.find(KeyOf(p)); it != current.end()) {
      const Entry& a = entries[overlaps[it->second].first];
      const Entry& b = entries[overlaps[it->second].second];
      if ((a.trigger || b.trigger) == p.trigger) {
        continued[it->second] = 1;
        p.side[0] = a.side;  // bodies and nodes may have changed since
        p.side[1] = b.side;
        kept.push_back(p);
        events.push_back({p, Phase::Stay});
        continue;
      }
    }
    events.push_back({p, Phase::Exit});  // apart, gone, or of the other kind now (re-entered below)
  }
  for (size_t k = 0; k < overlaps.size(); ++k) {
    if (continued[k]) continue;
    const Entry& a = entries[overlaps[k].first];
    const Entry& b = entries[overlaps[k].second];
    Pair p{{a.side, b.side}, a.trigger || b.trigger};
    kept.push_back(p);
    events.push_back({p, Phase::Enter});
  }
  pairs = std::move(kept);
  Deliver(events);
  // Handlers may hide, disable or destroy colliders: end those contacts now, while the objects exist.
  while (EndLostPairs(events)) Deliver(events);
}

bool ContactSystem::Impl::EndLostPairs(std::vector<Event>& events) {
  events.clear();
  auto lost = [](const Pair& p) {
    for (const Side& s : p.side) {
      auto* c = Ref<Collider2D>::FromId(s.collider).get();
      if (!c || !c->IsParticipating()) return true;
    }
    return false;
  };
  std::erase_if(pairs, [&](const Pair& p) {
    if (!lost(p)) return false;
    events.push_back({p, Phase::Exit});
    return true;
  });
  return !events.empty();
}

void ContactSystem::Impl::Deliver(const std::vector<Event>& events) {
  for (const Event& e : events) {
    DeliverSide(e.pair, 0, e.phase);
    DeliverSide(e.pair, 1, e.phase);
  }
}

void ContactSystem::Impl::DeliverSide(const Pair& pair, int s, Phase phase) {
  const Side& self = pair.side[s];
  const Side& other = pair.side[1 - s];
  // Recipients are fixed before the first call; each is looked up again, as a handler may destroy any.
  struct Recipient {
    ObjectId id;
    Component* component;
    TriggerHandler2D* trigger;
    CollisionHandler2D* collision;
  };
  std::vector<Recipient> recipients;
  auto collect = [&](ObjectId nodeId) {
    Node* n = Ref<Node>::FromId(nodeId).get();
    if (!n || IsDestroyPending(n)) return;
    for (const auto& c : n->components()) {
      if (c->destroyed()) continue;
      auto* t = pair.trigger ? dynamic_cast<TriggerHandler2D*>(c.get()) : nullptr;
      auto* h = pair.trigger ? nullptr : dynamic_cast<CollisionHandler2D*>(c.get());
      if (t || h) recipients.push_back({c->id(), c.get(), t, h});
    }
  };
  collect(self.node);
  if (self.bodyNode && !(self.bodyNode == self.node)) collect(self.bodyNode);

  for (const Recipient& r : recipients) {
    // A live id is still the same object (ids carry a generation), so the kept pointers are good.
    if (!ObjectTable::Resolve(r.id) || r.component->destroyed()) continue;
    Collider2D* otherCollider = Ref<Collider2D>::FromId(other.collider).get();
    if (r.trigger) {
      if (phase == Phase::Enter)
        r.trigger->OnTriggerEnter2D(otherCollider);
      else if (phase == Phase::Stay)
        r.trigger->OnTriggerStay2D(otherCollider);
      else
        r.trigger->OnTriggerExit2D(otherCollider);
    } else {
      Collision2D c;
      c.collider = otherCollider;
      c.node = Ref<Node>::FromId(other.node).get();
      c.rigidbody = Ref<Rigidbody2D>::FromId(other.body).get();
      c.ownCollider = Ref<Collider2D>::FromId(self.collider).get();
      c.ownRigidbody = Ref<Rigidbody2D>::FromId(self.body).get();
      if (phase == Phase::Enter)
        r.collision->OnCollisionEnter2D(c);
      else if (phase == Phase::Stay)
        r.collision->OnCollisionStay2D(c);
      else
        r.collision->OnCollisionExit2D(c);
    }
  }
}

ContactSystem::ContactSystem() : impl_(std::make_unique<Impl>()) {}
ContactSystem::~ContactSystem() = default;

void ContactSystem::OnFrame(FramePhase phase, float dt) {
  if (phase == FramePhase::Contacts) impl_->Pass();
}

void ContactSystem::OnShutdown() { impl_->pairs.clear(); }

Collider2D* ContactSystem::OverlapPoint(Vec2 worldPoint) const {
  for (auto [c, body] : Participants())
    if (c->WorldShape().Contains(worldPoint)) return c;
  return nullptr;
}

std::vector<Collider2D*> ContactSystem::OverlapPointAll(Vec2 worldPoint) const {
  std::vector<Collider2D*> out;
  for (auto [c, body] : Participants())
    if (c->WorldShape().Contains(worldPoint)) out.push_back(c);
  return out;
}

std::vector<Collider2D*> ContactSystem::OverlapCollider(const Collider2D& collider) const {
  std::vector<Collider2D*> out;
  if (!collider.IsParticipating()) return out;
  Box2DShape self;
  if (!MakeBox2DShape(collider.WorldShape(), self)) return out;
  Rigidbody2D* body = collider.attachedRigidbody();
  for (auto [c, otherBody] : Participants()) {
    if (c == &collider || c->node() == collider.node() || (body && otherBody == body)) continue;
    Box2DShape other;
    if (MakeBox2DShape(c->WorldShape(), other) && Box2DOverlap(self, other)) out.push_back(c);
  }
  return out;
}

bool ContactSystem::Overlaps(const Collider2D& a, const Collider2D& b) const {
  return a.IsParticipating() && b.IsParticipating() && ShapesOverlap(a.WorldShape(), b.WorldShape());
}

bool ContactSystem::IsTouching(const Collider2D& a, const Collider2D& b) const {
  for (const Pair& p : impl_->pairs)
    if ((p.side[0].collider == a.id() && p.side[1].collider == b.id()) ||
        (p.side[0].collider == b.id() && p.side[1].collider == a.id()))
      return true;
  return false;
}

size_t ContactSystem::contactCount() const { return impl_->pairs.size(); }

REGISTER_SUBSYSTEM(ContactSystem, 50);

}  // namespace engine
