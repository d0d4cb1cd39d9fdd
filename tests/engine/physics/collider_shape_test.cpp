/*
 * Checks the geometry behind collisions: area, containment and overlap on plain shapes, then how
 * box and circle colliders derive such shapes from a node's rectangle, offset, scale and rotation.
 * The collider tests read the shape right after changing the node, without stepping the engine, so
 * the result has to follow the current transform.
 */
#include <cmath>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/world_shape_2d.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

using ColliderShape = EngineTest;

// Keeps the corners in the order given, so the caller decides the winding.
WorldShape2D Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  WorldShape2D s;
  s.corners[0] = a;
  s.corners[1] = b;
  s.corners[2] = c;
  s.corners[3] = d;
  return s;
}

WorldShape2D Circle(Vec2 center, float radius) {
  WorldShape2D s;
  s.kind = WorldShape2D::Kind::Circle;
  s.center = center;
  s.radius = radius;
  return s;
}

}  // namespace

// Reversing the corners flips the sign of the edge cross products, so both orders are tried with
// the same points.
TEST(WorldShape, ContainsAndAreaWhateverTheWinding) {
  WorldShape2D ccw = Quad({0, 0}, {2, 0}, {2, 1}, {0, 1});
  WorldShape2D cw = Quad({0, 0}, {0, 1}, {2, 1}, {2, 0});  // what a mirrored node gives
  for (const WorldShape2D& s : {ccw, cw}) {
    EXPECT_TRUE(s.HasArea());
    EXPECT_TRUE(s.Contains({1, 0.5f}));
    EXPECT_TRUE(s.Contains({2, 1}));  // on the outline
    EXPECT_FALSE(s.Contains({2.01f, 0.5f}));
    EXPECT_FALSE(s.Contains({1, -0.01f}));
  }
  const float nan = std::nanf("");
  struct Case {
    const char* what;
    WorldShape2D shape;
  };
  // Shapes without a usable area contain nothing, not even their own first corner, and overlap
  // nothing, not even a circle of radius 100 around them. The one that isn't convex crosses itself
  // like a bow tie.
  const Case flat[] = {
      {"a point", Quad({1, 1}, {1, 1}, {1, 1}, {1, 1})},
      {"a segment", Quad({0, 0}, {0, 0}, {2, 0}, {2, 0})},
      {"collinear corners", Quad({0, 0}, {1, 0}, {2, 0}, {3, 0})},
      {"not convex", Quad({0, 0}, {2, 2}, {2, 0}, {0, 2})},
      {"not finite", Quad({0, 0}, {nan, 0}, {1, 1}, {0, 1})},
      {"a zero circle", Circle({0, 0}, 0)},
  };
  for (const Case& c : flat) {
    EXPECT_FALSE(c.shape.HasArea()) << c.what;
    EXPECT_FALSE(c.shape.Contains(c.shape.corners[0])) << c.what;
    EXPECT_FALSE(ShapesOverlap(c.shape, Circle({0, 0}, 100))) << c.what;
  }
}

TEST(WorldShape, OverlapIsExactWithoutASkin) {
  WorldShape2D box = Quad({0, 0}, {1, 0}, {1, 1}, {0, 1});
  EXPECT_TRUE(ShapesOverlap(box, Quad({1, 0}, {2, 0}, {2, 1}, {1, 1})));  // sharing an edge
  EXPECT_FALSE(ShapesOverlap(box, Quad({1.001f, 0}, {2, 0}, {2, 1}, {1.001f, 1})));
  EXPECT_TRUE(ShapesOverlap(box, Circle({1.5f, 0.5f}, 0.5f)));
  EXPECT_FALSE(ShapesOverlap(box, Circle({1.5f, 0.5f}, 0.499f)));
  // A circle near the corner but outside the rounded distance.
  EXPECT_FALSE(ShapesOverlap(box, Circle({1.3f, 1.3f}, 0.4f)));
  // The corner at {1, 1} is 0.3 * sqrt(2) = 0.424 away, so 0.43 reaches it and 0.4 does not,
  // though the bounds of both circles overlap the box.
  EXPECT_TRUE(ShapesOverlap(box, Circle({1.3f, 1.3f}, 0.43f)));
}

TEST_F(ColliderShape, BoxFollowsTheRectangleOrItsOwnSize) {
  Node* n = Node::Create("n");
  n->SetLocalPosition({10, 20, 0});
  n->rect().pivot = {0, 0};  // the rectangle runs from the pivot up and right
  n->SetSize({100, 50});
  auto* box = n->AddComponent<BoxCollider2D>();
  box->offset = {5, 0};
  EXPECT_EQ(box->LocalBox(), (Rect{5, 0, 100, 50}));
  Rect b = box->WorldShape().Bounds();
  EXPECT_EQ(b, (Rect{15, 20, 100, 50}));
  n->SetSize({40, 40});  // it follows a resize
  EXPECT_EQ(box->LocalBox(), (Rect{5, 0, 40, 40}));
  box->useRectSize = false;
  box->size = {-30, 10};
  // Its own size is centred on the offset and ignores the pivot: x runs from 5 - 15 to 5 + 15. The
  // sign of a negative size is dropped.
  EXPECT_EQ(box->LocalBox(), (Rect{-10, -5, 30, 10}));
}

TEST_F(ColliderShape, CircleKeepsTheLongerProjectedAxis) {
  Node* parent = Node::Create("parent");
  parent->SetLocalScale({0.01f, 0.01f, 1});
  Node* n = Node::Create("n", parent);
  n->SetLocalPosition({100, 0, 0});
  auto* circle = n->AddComponent<CircleCollider2D>();
  circle->radius = 50;
  circle->offset = {0, 100};
  n->SetLocalScale({2, 0.5f, 1});
  n->SetLocalEuler({0, 0, 90});  // the offset turns to the left
  // The offset of 100 is halved by the y scale and turned to -50, so the centre is (100 - 50) *
  // 0.01 = 0.5. The radius takes the larger scale: 50 * 2 * 0.01 = 1.
  WorldShape2D s = circle->WorldShape();
  EXPECT_NEAR(s.center.x, 1.0f - 0.5f, 1e-5);
  EXPECT_NEAR(s.center.y, 0, 1e-5);
  EXPECT_NEAR(s.radius, 1.0f, 1e-5);
  n->SetLocalScale({1, 1, 1});
  n->SetLocalEuler({0, 80, 0});  // nearly edge-on about y: y stays whole
  // At 80 degrees the x axis shrinks to about 0.17 of its length, while y still gives 50 * 0.01 =
  // 0.5.
  EXPECT_NEAR(circle->WorldShape().radius, 0.5f, 1e-5);
}
