/*
 * Checks which enter, stay and exit notifications colliding nodes get in a frame, in what order,
 * and what the overlap queries return. Tests build boxes under a scaled canvas and give them
 * recorders that append to one shared journal; a step clears the journal, runs one frame and
 * returns its entries, so the expectations fix both content and order. Changes to nodes show in
 * the notifications at the next step, whereas overlap queries use the current poses at once.
 */
#include "engine/physics/contact_system.h"

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collision_handler_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/trigger_handler_2d.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;
// Kept outside the recorders so that entries outlive a node destroyed during the frame, and so
// that the order across nodes is preserved.
Journal contactJournal;

// Writes "<node>.<Kind><Phase>:<other node>" for every notification; `react` runs after the entry.
class Recorder : public Component, public TriggerHandler2D, public CollisionHandler2D {
 public:
  // Optional. Lets a test change or destroy objects in the middle of the notification phase.
  std::function<void(Recorder&, const std::string& what, Collider2D* other)> react;
  std::vector<Collision2D> collisions;  // compared by identity while the objects live

  void OnTriggerEnter2D(Collider2D* o) override { Note("TriggerEnter", o); }
  void OnTriggerStay2D(Collider2D* o) override { Note("TriggerStay", o); }
  void OnTriggerExit2D(Collider2D* o) override { Note("TriggerExit", o); }
  void OnCollisionEnter2D(const Collision2D& c) override { NoteCollision("CollisionEnter", c); }
  void OnCollisionStay2D(const Collision2D& c) override { NoteCollision("CollisionStay", c); }
  void OnCollisionExit2D(const Collision2D& c) override { NoteCollision("CollisionExit", c); }

 private:
  void NoteCollision(const std::string& what, const Collision2D& c) {
    collisions.push_back(c);
    // The node comes with the collision even when the collider itself is gone.
    std::string other = c.node ? c.node->name() : "null";
    contactJournal.push_back(node()->name() + "." + what + ":" + other);
    if (react) react(*this, what, c.collider);
  }
  // A trigger notification carries just the collider, so once that is gone the entry reads "null".
  // A collision can still name the node.
  void Note(const std::string& what, Collider2D* other) {
    contactJournal.push_back(node()->name() + "." + what + ":" + (other ? other->node()->name() : "null"));
    if (react) react(*this, what, other);
  }
};

class Contacts : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The journal is global and would otherwise still hold the entries of the previous test.
    contactJournal.clear();
    // A canvas-like parent: canvas pixels scaled to world units, as every interface element sits.
    screen = Node::Create("Canvas");
    screen->rect().sizeDelta = {720, 1280};
    // 100 canvas pixels make one world unit. Node positions in these tests are pixels, while the
    // points given to the queries are world units.
    screen->SetLocalScale({0.01f, 0.01f, 0.01f});
  }

  // A node at `pos` (canvas px) whose rectangle is a box collider, with a recorder.
  Node* Box(const std::string& name, Vec2 pos, Vec2 size, bool body, bool trigger = false,
            Node* parent = nullptr) {
    Node* n = Node::Create(name, parent ? parent : screen);
    n->SetLocalPosition(pos);
    // The box is centred on its position: a size of 100 at 0 spans -50 to 50. The numbers in the
    // tests rely on this.
    n->SetSize(size);
    n->AddComponent<BoxCollider2D>()->isTrigger = trigger;
    // A kinematic body isn't pushed by contacts, so a node moves only when the test moves it.
    if (body) n->AddComponent<Rigidbody2D>()->bodyType = BodyType2D::Kinematic;
    n->AddComponent<Recorder>();
    return n;
  }

  // One frame; what it told.
  Journal Step() {
    // Clearing first limits the result to this frame. The journal is returned by value, so later
    // steps leave it unchanged.
    contactJournal.clear();
    engine().Step();
    return contactJournal;
  }

  ContactSystem& contacts() { return engine().Get<ContactSystem>(); }

  Node* screen = nullptr;
};

TEST_F(Contacts, EnterStayExitAsANodeMovesThrough) {
  Box("wall", {0, 0}, {100, 100}, false);
  Node* mover = Box("mover", {-200, 0}, {50, 50}, true);
  // Per frame: the mover's x, then what both sides hear. The wall is older, so it is told first.
  struct Frame {
    float x;
    Journal expected;
  };
  // The half widths add up to 50 + 25 = 75, so the boxes meet when the mover is within 75 of the
  // wall. Enter comes in the first overlapping frame, stay in the following ones, and exit once in
  // the first frame apart; at 200 nothing is left to tell.
  const Frame frames[] = {
      {-200, {}},
      {-76, {}},  // 1 px apart
      {-60, {"wall.CollisionEnter:mover", "mover.CollisionEnter:wall"}},
      {0, {"wall.CollisionStay:mover", "mover.CollisionStay:wall"}},
      {60, {"wall.CollisionStay:mover", "mover.CollisionStay:wall"}},
      {76, {"wall.CollisionExit:mover", "mover.CollisionExit:wall"}},
      {200, {}},
  };
  for (const Frame& f : frames) {
    mover->SetLocalPosition({f.x, 0, 0});
    EXPECT_EQ(Step(), f.expected) << "x " << f.x;
  }
  EXPECT_EQ(contacts().contactCount(), 0u);
}

// The kind is also the prefix of the expected entries, as in "Trigger" + "Enter". The flags say
// which side is a trigger and which has a body.
struct RouteCase {
  bool aTrigger, bTrigger, aBody, bBody;
  const char* kind;  // "" = no notification at all
};
// GoogleTest finds this by its name and parameter type and uses it to print the case when a test
// fails, instead of raw bytes.
void PrintTo(const RouteCase& c, std::ostream* os) {
  *os << (c.aTrigger ? "trigger" : "solid") << (c.aBody ? "+body" : "") << " vs "
      << (c.bTrigger ? "trigger" : "solid") << (c.bBody ? "+body" : "");
}

class ContactRouting : public Contacts, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(ContactRouting, TriggerWhenEitherIsOneAndOnlyWithABody) {
  const RouteCase& c = GetParam();
  // The boxes span -50 to 50 and -20 to 80 and so overlap in each case, which leaves the flags to
  // decide the outcome.
  Box("a", {0, 0}, {100, 100}, c.aBody, c.aTrigger);
  Box("b", {30, 0}, {100, 100}, c.bBody, c.bTrigger);
  std::string k = c.kind;
  Journal expected;
  if (!k.empty()) expected = {"a." + k + "Enter:b", "b." + k + "Enter:a"};
  EXPECT_EQ(Step(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContactRouting,
                         ::testing::Values(RouteCase{false, false, true, false, "Collision"},
                                           RouteCase{false, false, false, true, "Collision"},
                                           RouteCase{false, false, true, true, "Collision"},
                                           RouteCase{true, false, false, true, "Trigger"},
                                           RouteCase{false, true, true, false, "Trigger"},
                                           RouteCase{true, true, true, true, "Trigger"},
                                           RouteCase{false, false, false, false, ""},
                                           RouteCase{true, true, false, false, ""}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and needs them to be unique, so a new case must differ from the
                           // others in at least one flag.
                           const RouteCase& c = info.param;
                           return std::string(c.aTrigger ? "Trigger" : "Solid") + (c.aBody ? "Body" : "") +
                                  "_" + (c.bTrigger ? "Trigger" : "Solid") + (c.bBody ? "Body" : "");
                         });

TEST_F(Contacts, ShapesOfOneBodyIgnoreEachOtherAndTheBodyNodeHearsToo) {
  // The body sits on the parent and its two boxes on children. Front spans 25 to 85 and reaches
  // the tree, which starts at 80; back ends at 30 and doesn't. The notice goes to the collider's
  // node, then to the node of its body, then to the other side.
  Node* car = Node::Create("car", screen);
  car->AddComponent<Rigidbody2D>();
  car->AddComponent<Recorder>();
  Node* front = Box("front", {55, 0}, {60, 60}, false, false, car);
  Box("back", {0, 0}, {60, 60}, false, false, car);  // overlaps the front: same body, no contact
  Node* tree = Box("tree", {100, 0}, {40, 40}, false);
  EXPECT_EQ(Step(),
            (Journal{"front.CollisionEnter:tree", "car.CollisionEnter:tree", "tree.CollisionEnter:front"}));
  auto& seen = tree->GetComponent<Recorder>()->collisions;
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].collider, front->GetComponent<Collider2D>());
  // The tree learns both the box that was hit and the body it belongs to, although they are on
  // different nodes.
  EXPECT_EQ(seen[0].rigidbody, car->GetComponent<Rigidbody2D>());
  EXPECT_EQ(seen[0].ownCollider, tree->GetComponent<Collider2D>());
  EXPECT_EQ(seen[0].ownRigidbody, nullptr);
  EXPECT_EQ(contacts().contactCount(), 1u);
}

// The probe is the centre of a 4 by 4 box, in canvas pixels, that is tested against the turned
// target.
struct PoseCase {
  const char* what;
  Vec3 euler;
  Vec2 size, offset, probe;
  bool touching;
};
void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.what; }

class ContactPose : public Contacts, public ::testing::WithParamInterface<PoseCase> {};

// At 45 degrees the half diagonal of a 100 px box is 70.7, so its corner reaches a probe at y 66,
// while at {46, 46} even the probe's nearest corner, 44 + 44 = 88, lies outside. Tilting 60
// degrees about x halves the height: y ends at 25, so a probe at 35 misses and one at {45, 20}
// touches.
TEST_P(ContactPose, RotatedScaledAndMirroredBoxesOverlapWhereTheyAreDrawn) {
  const PoseCase& c = GetParam();
  Node* target = Box("target", {0, 0}, c.size, false);
  target->SetLocalEuler(c.euler);
  // The offset turns with the node, so a half turn about y moves a box offset by 100 to -100.
  target->GetComponent<BoxCollider2D>()->offset = c.offset;
  Node* probe = Box("probe", c.probe, {4, 4}, true);
  Step();
  // This answer comes from the contacts recorded by the step, the next one from the shapes
  // directly. Both have to agree.
  EXPECT_EQ(contacts().IsTouching(*target->GetComponent<Collider2D>(), *probe->GetComponent<Collider2D>()),
            c.touching);
  EXPECT_EQ(contacts().Overlaps(*target->GetComponent<Collider2D>(), *probe->GetComponent<Collider2D>()),
            c.touching);
}

// Most turned cases sit where the upright box would give the opposite answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContactPose,
    ::testing::Values(
        PoseCase{"upright, inside its corner", {0, 0, 0}, {100, 100}, {}, {46, 46}, true},
        PoseCase{"upright, above it", {0, 0, 0}, {100, 100}, {}, {0, 66}, false},
        PoseCase{"45 degrees, its corner reaches up", {0, 0, 45}, {100, 100}, {}, {0, 66}, true},
        PoseCase{"45 degrees, its corner is cut", {0, 0, 45}, {100, 100}, {}, {46, 46}, false},
        PoseCase{"quarter turn of a long box, up", {0, 0, 90}, {200, 40}, {}, {0, 90}, true},
        PoseCase{"quarter turn of a long box, sideways", {0, 0, 90}, {200, 40}, {}, {90, 0}, false},
        PoseCase{"tilted 60 about x squeezes y", {60, 0, 0}, {100, 100}, {}, {0, 35}, false},
        PoseCase{"tilted 60 about x keeps x", {60, 0, 0}, {100, 100}, {}, {45, 20}, true},
        PoseCase{"half turn about y mirrors the offset", {0, 180, 0}, {100, 100}, {100, 0}, {-100, 0}, true},
        PoseCase{"half turn about y, unmirrored side", {0, 180, 0}, {100, 100}, {100, 0}, {100, 0}, false},
        PoseCase{"edge-on about x has no area", {90, 0, 0}, {100, 100}, {}, {0, 0}, false}),
    [](const auto& info) {
      std::string name;
      // Strips spaces and commas, which test names may not contain; the descriptions must stay
      // distinct without them. The cast is needed because isalnum is undefined for negative char
      // values.
      for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

TEST_F(Contacts, AChildColliderFollowsItsMovedParent) {
  // The hand's own local position stays at 100 for the first three steps, so its new place has to
  // come from the parent's transform alone.
  Node* arm = Node::Create("arm", screen);
  Node* hand = Box("hand", {100, 0}, {20, 20}, true, false, arm);
  Box("ball", {300, 0}, {20, 20}, false);
  EXPECT_EQ(Step(), Journal{});
  arm->SetLocalPosition({200, 0, 0});  // the hand is now at 300
  EXPECT_EQ(Step(), (Journal{"hand.CollisionEnter:ball", "ball.CollisionEnter:hand"}));
  arm->SetLocalEuler({0, 0, 180});  // the hand swings to 100
  EXPECT_EQ(Step(), (Journal{"hand.CollisionExit:ball", "ball.CollisionExit:hand"}));
  arm->SetLocalScale({3, 3, 1});  // and out to 500, 60 px wide
  arm->SetLocalEuler({0, 0, 0});
  // With the parent's scale of 3 the hand is 60 px wide and spans 272 to 332, over the ball at 290
  // to 310.
  hand->SetLocalPosition({34, 0, 0});  // 200 + 3 * 34 = 302
  EXPECT_EQ(Step(), (Journal{"hand.CollisionEnter:ball", "ball.CollisionEnter:hand"}));
}

TEST_F(Contacts, SeveralBoxesOnOneNodeAreOneObject) {
  // A maze: one "map" node whose walls are three boxes; a corridor runs between the two long walls.
  Node* map = Node::Create("map", screen);
  map->AddComponent<Recorder>();
  BoxCollider2D* walls[3];
  const Vec2 sizes[] = {{400, 20}, {400, 20}, {20, 120}};
  const Vec2 offsets[] = {{0, 50}, {0, -50}, {210, 0}};  // top, bottom, the dead end on the right
  // The node's single rectangle can't describe three walls, so each box uses its own size and
  // offset. The long walls leave y from -40 to 40 free, and the player needs -20 to 20.
  for (int i = 0; i < 3; ++i) {
    walls[i] = map->AddComponent<BoxCollider2D>();
    walls[i]->useRectSize = false;
    walls[i]->size = sizes[i];
    walls[i]->offset = offsets[i];
  }
  Node* player = Box("player", {-150, 0}, {40, 40}, true);
  Box("ImageTarget", {0, 0}, {10, 10}, false, true);
  EXPECT_EQ(Step(), Journal{});  // walls overlap each other without a body: nothing
  player->SetLocalPosition({0, 0, 0});
  EXPECT_EQ(Step(), (Journal{"player.TriggerEnter:ImageTarget", "ImageTarget.TriggerEnter:player"}));
  player->SetLocalPosition({185, 0, 0});  // right edge at 205 reaches the dead end at 200
  Journal j = Step();
  // Ending the contact with the target is told before the new one with the wall. The map comes
  // first in its pair because its colliders are older than the player's.
  EXPECT_EQ(j, (Journal{"player.TriggerExit:ImageTarget", "ImageTarget.TriggerExit:player",
                        "map.CollisionEnter:player", "player.CollisionEnter:map"}));
  auto& seen = map->GetComponent<Recorder>()->collisions;
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].ownCollider, walls[2]);  // which wall was hit
  // At y 25 the player's top edge is at 45 and reaches the top wall, which starts at 40. Contacts
  // are kept per pair of colliders, so the map hears a stay for the dead end and an enter for the
  // top wall in the same frame.
  player->SetLocalPosition({185, 25, 0});    // into the corner: the top wall too
  EXPECT_EQ(Step(), (Journal{"map.CollisionStay:player", "player.CollisionStay:map",
                             "map.CollisionEnter:player", "player.CollisionEnter:map"}));
  EXPECT_EQ(contacts().contactCount(), 2u);
}

TEST_F(Contacts, OldContactsAreToldBeforeNewOnesAndNewOnesByAge) {
  Box("old", {0, 0}, {40, 40}, false);
  Box("first", {200, 0}, {40, 40}, false);
  Box("second", {200, 30}, {40, 40}, false);
  Node* mover = Box("mover", {0, 0}, {40, 40}, true);
  Step();
  // The mover now spans y -10 to 30, which overlaps "first" (-20 to 20) and "second" (10 to 50).
  // The mover was created last and is therefore told second in each pair.
  mover->SetLocalPosition({200, 10, 0});  // leaves "old", reaches both others at once
  EXPECT_EQ(Step(), (Journal{"old.CollisionExit:mover", "mover.CollisionExit:old",
                             "first.CollisionEnter:mover", "mover.CollisionEnter:first",
                             "second.CollisionEnter:mover", "mover.CollisionEnter:second"}));
}

// Hiding a node or disabling its collider ends the contact like moving away does, and coming back
// starts a new one with an enter, not a stay.
TEST_F(Contacts, ActivationWhileOverlappingEntersAndDeactivationExitsBothSides) {
  Box("a", {0, 0}, {100, 100}, true);
  Node* b = Box("b", {20, 0}, {100, 100}, false);
  b->SetActive(false);
  EXPECT_EQ(Step(), Journal{});
  b->SetActive(true);
  EXPECT_EQ(Step(), (Journal{"a.CollisionEnter:b", "b.CollisionEnter:a"}));
  b->SetActive(false);  // the hidden side still hears its exit
  EXPECT_EQ(Step(), (Journal{"a.CollisionExit:b", "b.CollisionExit:a"}));
  b->SetActive(true);
  EXPECT_EQ(Step(), (Journal{"a.CollisionEnter:b", "b.CollisionEnter:a"}));
  b->GetComponent<BoxCollider2D>()->SetEnabled(false);  // a disabled collider takes no part
  EXPECT_EQ(Step(), (Journal{"a.CollisionExit:b", "b.CollisionExit:a"}));
}

// The recorder is disabled but its collider is not. Unlike pointer events, which skip a disabled
// handler, contact notifications still reach it.
TEST_F(Contacts, DisabledHandlersAreStillTold) {
  Node* a = Box("a", {0, 0}, {100, 100}, true, true);
  a->GetComponent<Recorder>()->SetEnabled(false);
  Box("b", {20, 0}, {100, 100}, false);
  EXPECT_EQ(Step(), (Journal{"a.TriggerEnter:b", "b.TriggerEnter:a"}));
}

TEST_F(Contacts, DestroyEndsTheContactForTheOtherSide) {
  Node* a = Box("a", {0, 0}, {100, 100}, true);
  Node* b = Box("b", {20, 0}, {100, 100}, false);
  Node* c = Box("c", {-20, 0}, {100, 100}, false);
  Step();
  Destroy(b);  // deferred: still there during the phase, so "a" hears who left; "b" hears nothing
  EXPECT_EQ(Step(), (Journal{"a.CollisionExit:b", "a.CollisionStay:c", "c.CollisionStay:a"}));
  // Gone before the phase starts, so nothing is left to name and "a" hears "null", unlike the
  // deferred destroy above.
  DestroyImmediate(c);
  EXPECT_EQ(Step(), (Journal{"a.CollisionExit:null"}));
  // Only the collider goes: the node is still named, and its other components hear the exit.
  Node* d = Box("d", {20, 0}, {100, 100}, false);
  Step();
  DestroyImmediate(d->GetComponent<BoxCollider2D>());
  EXPECT_EQ(Step(), (Journal{"a.CollisionExit:d", "d.CollisionExit:a"}));
  // The exit still reaches the node's recorder, but its own collider no longer exists, so handlers
  // must expect null here.
  EXPECT_EQ(d->GetComponent<Recorder>()->collisions.back().ownCollider, nullptr);
  EXPECT_EQ(contacts().contactCount(), 0u);
  EXPECT_TRUE(Ref<Node>(a));
}

TEST_F(Contacts, ADestroyInAHandlerEndsTheContactInTheSamePhase) {
  Node* a = Box("a", {0, 0}, {100, 100}, true, true);
  Box("coin", {20, 0}, {20, 20}, false);
  a->GetComponent<Recorder>()->react = [](Recorder&, const std::string& what, Collider2D* other) {
    // The reaction also runs for the exit, where the coin can still be named; without this check
    // it would be destroyed a second time.
    if (what == "TriggerEnter") Destroy(other->node());
  };
  // The coin's own recorder is destroyed before its turn, so only "a" hears the enter and the exit.
  EXPECT_EQ(Step(), (Journal{"a.TriggerEnter:coin", "a.TriggerExit:coin"}));
  // The exit was already told in the previous frame and is not repeated after the coin is really
  // gone.
  EXPECT_EQ(Step(), Journal{});
}

TEST_F(Contacts, ChangingTheKindWhileOverlappingExitsAndReenters) {
  Box("a", {0, 0}, {100, 100}, true);
  Node* b = Box("b", {20, 0}, {100, 100}, false);
  Step();
  // A contact can't go on as the other kind: the collision exits for both sides first, then the
  // trigger enters, all within one frame.
  b->GetComponent<BoxCollider2D>()->isTrigger = true;
  EXPECT_EQ(Step(),
            (Journal{"a.CollisionExit:b", "b.CollisionExit:a", "a.TriggerEnter:b", "b.TriggerEnter:a"}));
}

TEST_F(Contacts, AnUnsimulatedBodyTakesItsCollidersOut) {
  Node* a = Box("a", {0, 0}, {100, 100}, true);
  Box("b", {20, 0}, {100, 100}, false);
  Step();
  a->GetComponent<Rigidbody2D>()->simulated = false;
  EXPECT_EQ(Step(), (Journal{"a.CollisionExit:b", "b.CollisionExit:a"}));
  // The point is still inside the box, which hasn't moved, but a collider of a body that isn't
  // simulated doesn't answer queries either.
  EXPECT_FALSE(a->GetComponent<Collider2D>()->OverlapPoint({0, 0}));
}

TEST_F(Contacts, ZeroScaleTouchesNothingAndComesBack) {
  Box("a", {0, 0}, {100, 100}, true);
  Node* b = Box("b", {20, 0}, {100, 100}, false);
  Node* ring = Node::Create("ring", screen);
  ring->AddComponent<CircleCollider2D>();
  ring->AddComponent<Recorder>();
  // The centre of "b" stays inside "a", yet a shape without area makes no contact, so the first
  // step tells of the ring alone.
  b->SetLocalScale({0, 0, 0});
  ring->SetLocalScale({0, 1, 0});  // still a circle of the longer axis
  EXPECT_EQ(Step(), (Journal{"a.CollisionEnter:ring", "ring.CollisionEnter:a"}));
  ring->SetLocalScale({0, 0, 0});
  EXPECT_EQ(Step(), (Journal{"a.CollisionExit:ring", "ring.CollisionExit:a"}));
  screen->SetLocalScale({0, 0, 0});  // a zero-scale parent flattens everything under it
  // The node's own scale is back to normal, but the parent's zero still flattens it.
  b->SetLocalScale({1, 1, 1});
  EXPECT_EQ(Step(), Journal{});
  // Everything has collapsed onto the origin, and asking at the origin still finds nothing.
  EXPECT_EQ(contacts().OverlapPoint({0, 0}), nullptr);
  screen->SetLocalScale({0.01f, 0.01f, 0.01f});
  // The ring still has its own zero scale, so just the two boxes meet again.
  EXPECT_EQ(Step(), (Journal{"a.CollisionEnter:b", "b.CollisionEnter:a"}));
}

// No step runs in this test, so the overlap answers come from the shapes at the moment of the call
// and not from recorded contacts.
TEST_F(Contacts, QueriesSeeCurrentPosesWithOrWithoutBodies) {
  Node* box = Box("box", {0, 0}, {100, 100}, false);
  Node* ring = Node::Create("ring", screen);
  ring->SetLocalPosition({80, 0, 0});
  auto* circle = ring->AddComponent<CircleCollider2D>();
  // In world units the ring spans 0.4 to 1.2 around x 0.8 and the box ends at 0.5, so x 0.45 is
  // inside both. {1.0, 0.25} is 0.32 from the centre and inside the ring; {1.1, 0.35} is 0.46 away
  // and outside.
  circle->radius = 40;
  circle->isTrigger = true;
  Node* hidden = Box("hidden", {0, 0}, {100, 100}, false);
  // It covers the same area as the box, so the count of two at x 0.45 also shows that inactive
  // colliders are left out.
  hidden->SetActive(false);
  // World units: the canvas scales 100 px to 1.
  EXPECT_EQ(contacts().OverlapPoint({0.2f, 0}), box->GetComponent<Collider2D>());
  EXPECT_EQ(contacts().OverlapPoint({1.0f, 0.25f}), circle);
  EXPECT_EQ(contacts().OverlapPoint({1.1f, 0.35f}), nullptr);  // outside the circle, inside its bounds
  EXPECT_EQ(contacts().OverlapPointAll({0.45f, 0}).size(), 2u);
  EXPECT_EQ(contacts().OverlapPoint({0.45f, 0}), box->GetComponent<Collider2D>());  // the older of the two
  EXPECT_TRUE(circle->OverlapPoint({0.65f, 0}));
  EXPECT_TRUE(contacts().Overlaps(*circle, *box->GetComponent<Collider2D>()));
  EXPECT_FALSE(circle->IsTouching(*box->GetComponent<Collider2D>()));  // no body: no contact recorded
  // Another shape on the box's own node is not "another object".
  auto* second = box->AddComponent<BoxCollider2D>();
  EXPECT_EQ(contacts().OverlapCollider(*box->GetComponent<Collider2D>()), std::vector<Collider2D*>{circle});
  // Seen from the ring, both boxes count although they share a node; just the shapes on the asking
  // collider's own node are skipped.
  EXPECT_EQ(contacts().OverlapCollider(*circle).size(), 2u);
  ring->SetLocalPosition({300, 0, 0});  // moved since the last phase: queries see it at once
  EXPECT_FALSE(contacts().Overlaps(*circle, *second));
}

TEST_F(Contacts, TemplatesSetColliderAndBodyFields) {
  const char* json = R"({"name":"piece","components":[
      {"type":"BoxCollider2D","size":[30,20],"useRectSize":false,"offset":[5,0],"isTrigger":true},
      {"type":"CircleCollider2D","radius":12},
      {"type":"Rigidbody2D","bodyType":"Kinematic","simulated":false}]})";
  Node* proto = Templates::Parse(json, "inline");
  ASSERT_NE(proto, nullptr);
  Node* copy = Instantiate(proto, screen);
  // The caller owns the parsed prototype. Deleting it before the checks shows that the copy holds
  // its own values.
  delete proto;
  auto* box = copy->GetComponent<BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size, (Vec2{30, 20}));
  EXPECT_FALSE(box->useRectSize);
  EXPECT_EQ(box->offset, (Vec2{5, 0}));
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(copy->GetComponent<CircleCollider2D>()->radius, 12);
  EXPECT_EQ(copy->GetComponent<Rigidbody2D>()->bodyType, BodyType2D::Kinematic);
  EXPECT_FALSE(copy->GetComponent<Rigidbody2D>()->simulated);

  // Remembers the position in the log so that the search below considers only messages from the
  // next parse.
  size_t mark = Log::Count();
  // An unknown body type makes the whole template fail with null instead of falling back to a
  // default.
  EXPECT_EQ(Templates::Parse(R"({"name":"r","components":[{"type":"Rigidbody2D","bodyType":"Flying"}]})",
                             "Level/Bad"),
            nullptr);
  EXPECT_TRUE(Log::ContainsSince(mark, "expected a body type"));
}

}  // namespace
