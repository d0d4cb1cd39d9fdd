// Vector angles and cross products as the turning levels use them.
#include "engine/core/math.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using engine::Vec3;

TEST(VectorMath, AnglesAndCrossProducts) {
  struct Case {
    Vec2 a, b;
    float angle, signedAngle, cross;
  } cases[] = {
      {{1, 0}, {0, 1}, 90, 90, 1},                    // a quarter turn counter-clockwise
      {{1, 0}, {0, -2}, 90, -90, -2},                 // clockwise; the cross scales with the lengths
      {{1, 0}, {-1, 0}, 180, 180, 0},                 // opposite
      {{3, 3}, {1, 1}, 0, 0, 0},                      // parallel
      {{1, 0}, {1, 1e-4f}, 0.0057f, 0.0057f, 1e-4f},  // nearly parallel stays accurate
      {{0, 0}, {1, 0}, 0, 0, 0},                      // a zero vector is no angle
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Vec2::Angle(c.a, c.b), c.angle, 1e-3f) << c.a.x << "," << c.a.y;
    EXPECT_NEAR(Vec2::SignedAngle(c.a, c.b), c.signedAngle, 1e-3f);
    EXPECT_NEAR(Vec2::Cross(c.a, c.b), c.cross, 1e-6f);
    EXPECT_NEAR(Vec3::Angle(c.a, c.b), c.angle, 1e-3f);
    EXPECT_NEAR(Vec3::Cross(c.a, c.b).z, c.cross, 1e-6f);  // the z of the 3D product is the 2D cross
  }
  Vec3 x{1, 0, 0}, y{0, 1, 0};
  EXPECT_EQ(Vec3::Cross(x, y), (Vec3{0, 0, 1}));
  EXPECT_EQ(Vec3::Cross(y, x), (Vec3{0, 0, -1}));
}

}  // namespace
