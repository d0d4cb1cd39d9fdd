/*
 * Checks node placement against numbers worked out by hand: anchored rectangles, local, world and
 * screen points, reparenting and sibling order. The geometry tests hang their nodes below a screen
 * node of 720 by 1280 pixels scaled by 0.01, so 100 canvas pixels make one world unit. The world
 * origin falls on the middle of the screen, at pixel (360, 640), with y pointing up.
 */
#include "engine/core/node.h"
#include "engine/ui/screen.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// A top canvas-like node: the reference screen in canvas pixels, scaled to world units.
Node* MakeScreen() {
  Node* s = Node::Create("Canvas");
  s->rect().sizeDelta = {720, 1280};
  s->SetLocalScale({0.01f, 0.01f, 0.01f});
  return s;
}

using Transform = EngineTest;

}  // namespace

TEST_F(Transform, AnchorsPivotAndSize) {
  Node* screen = MakeScreen();
  Node* panel = Node::Create("panel", screen);
  panel->rect().anchorMin = {0, 0};
  panel->rect().anchorMax = {1, 1};
  panel->rect().sizeDelta = {-20, -40};
  // With anchors at 0 and 1 the size is the parent's plus sizeDelta: 720 - 20 = 700 and 1280 - 40
  // = 1240.
  EXPECT_EQ(panel->Size(), (Vec2{700, 1240}));
  Node* corner = Node::Create("corner", panel);
  corner->rect().anchorMin = corner->rect().anchorMax = {1, 1};  // top-right
  corner->rect().pivot = {1, 1};
  corner->rect().sizeDelta = {100, 50};
  corner->rect().anchoredPosition = {0, 0};
  // Its top-right corner sits on the panel's top-right corner: (350, 620) canvas px = (3.5, 6.2) world.
  Vec3 c[4];
  corner->WorldCorners(c);
  // Corner 2 is the top right and corner 0 the bottom left: 3.5 - 100 * 0.01 = 2.5 and 6.2 - 50 *
  // 0.01 = 5.7.
  ExpectNear(c[2], {3.5f, 6.2f, 0});
  ExpectNear(c[0], {2.5f, 5.7f, 0});
  corner->SetSize({200, 60});
  EXPECT_EQ(corner->Size(), (Vec2{200, 60}));
}

TEST_F(Transform, WorldLocalAndScreenAgree) {
  Node* screen = MakeScreen();
  Node* a = Node::Create("a", screen);
  a->SetLocalPosition({100, 200, 0});
  a->SetLocalEuler({0, 0, 90});
  a->SetLocalScale({2, 2, 1});
  Node* b = Node::Create("b", a);
  b->SetLocalPosition({10, 0, 0});
  // Rotated 90 degrees and doubled: 10 px along local x is 20 px up.
  ExpectNear(b->WorldPosition(), {1.0f, 2.2f, 0});
  ExpectNear(a->InverseTransformPoint(b->WorldPosition()), {10, 0, 0});
  Vec2 sp = WorldToScreen(b->WorldPosition());
  // World (1.0, 2.2) lies 100 and 220 pixels from the middle: 360 + 100 = 460 and 640 + 220 = 860.
  EXPECT_NEAR(sp.x, 460, 1e-3);
  EXPECT_NEAR(sp.y, 860, 1e-3);
  Vec2 local;
  ASSERT_TRUE(ScreenPointToLocalPoint(a, sp, local));
  EXPECT_NEAR(local.x, 10, 1e-3);
  EXPECT_NEAR(local.y, 0, 1e-3);
  b->SetWorldPosition({0, 0, 0});
  ExpectNear(b->WorldPosition(), {0, 0, 0});
}

TEST_F(Transform, ReparentKeepsWorldPoseAndEulerReadsBackWrapped) {
  Node* screen = MakeScreen();
  Node* a = Node::Create("a", screen);
  a->SetLocalPosition({-100, 50, 0});
  a->SetLocalEuler({0, 0, 30});
  Node* b = Node::Create("b", screen);
  b->SetLocalPosition({40, -60, 0});
  b->SetLocalEuler({0, 0, -45});
  Vec3 before = b->WorldPosition();
  // Passing true keeps the world pose, so b's local position and angle are worked out anew against
  // a.
  b->SetParent(a, true);
  ExpectNear(b->WorldPosition(), before);
  EXPECT_NEAR(b->LocalEuler().z, 285, 1e-2);  // -45 - 30 wrapped into [0, 360)
  b->SetLocalEuler({0, 0, 720 + 10});
  EXPECT_NEAR(b->LocalEuler().z, 10, 1e-3);
}

TEST_F(Transform, HalfTurnAboutYMirrorsAndZeroScaleNeverDivides) {
  Node* screen = MakeScreen();
  Node* walker = Node::Create("walker", screen);
  walker->SetLocalEuler({0, 180, 0});
  Node* hand = Node::Create("hand", walker);
  hand->SetLocalPosition({50, 0, 0});
  // The half turn flips x: 50 pixels become -50, times 0.01 gives -0.5.
  EXPECT_NEAR(hand->WorldPosition().x, -0.5f, 1e-4);
  Vec2 local;
  EXPECT_TRUE(ScreenPointToLocalPoint(walker, {300, 640}, local));
  // Screen x 300 is 60 pixels left of the middle, which the turned node reads as +60.
  EXPECT_NEAR(local.x, 60, 1e-3);  // mirrored
  Vec3 world;
  ASSERT_TRUE(ScreenPointToWorldPointInRectangle(walker, {300, 640}, world));
  EXPECT_NEAR(world.x, -0.6f, 1e-4);  // the screen point itself, on the walker's plane
  EXPECT_NEAR(world.y, 0, 1e-4);

  walker->SetLocalScale({2, 2, 0});  // flat, but still a plane: points on it convert
  EXPECT_TRUE(ScreenPointToLocalPoint(walker, {300, 640}, local));
  // The scale of 2 halves the 60 pixels to 30; the zero in z does not affect x.
  EXPECT_NEAR(local.x, 30, 1e-3);
  EXPECT_NEAR(walker->InverseTransformPoint(hand->WorldPosition()).x, 50, 1e-3);

  walker->SetLocalScale({0, 0, 0});
  // With no extent in x and y there is nothing to map onto, so even the node's own centre gives
  // false. Callers must check the result before using local.
  EXPECT_FALSE(ScreenPointToLocalPoint(walker, {360, 640}, local));
  hand->SetWorldPosition({1, 1, 0});  // no crash, no NaN
  EXPECT_FALSE(std::isnan(hand->LocalPosition().x));
  EXPECT_FALSE(RectangleContainsScreenPoint(walker, {360, 640}));
}

TEST_F(Transform, SiblingOrderAndFind) {
  Node* root = Node::Create("root");
  Node* a = Node::Create("a", root);
  Node* b = Node::Create("b", root);
  Node* c = Node::Create("c", root);
  c->SetAsFirstSibling();
  EXPECT_EQ(root->child(0), c);
  // An index past the end is clamped to the last place: c, a, b becomes c, b, a.
  a->SetSiblingIndex(99);
  EXPECT_EQ(root->child(2), a);
  EXPECT_EQ(b->siblingIndex(), 1);
  Node::Create("deep", b);
  EXPECT_NE(root->Find("b/deep"), nullptr);
  // A FindNode path begins with the name of the root node itself, a Find path with a child's name.
  EXPECT_EQ(FindNode("root/b/deep"), root->Find("b/deep"));
  // "deep" stays active itself and is hidden only through its parent.
  b->SetActive(false);
  EXPECT_EQ(FindNode("deep"), nullptr);  // global find sees active nodes only
  EXPECT_NE(root->Find("b/deep"), nullptr);
}
