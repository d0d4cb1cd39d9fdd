/*
 * Checks that a path built from points runs through them, moves at constant speed by arc length,
 * and copes with repeated, identical or absent points. PointAt takes a fraction of the whole
 * length, from 0 to 1.
 */
#include "engine/tween/spline_path.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(SplinePath, ZeroLengthSegmentsAreMergedAndSpeedIsConstant) {
  // Doubled ends and a repeated middle point: the straight line 0..4 with no stop on the way.
  SplinePath path({{0, 0}, {0, 0}, {2, 0}, {2, 0}, {4, 0}, {4, 0}});
  // The six points collapse to 0, 2 and 4.
  EXPECT_EQ(path.points().size(), 3u);
  EXPECT_NEAR(path.Length(), 4, 1e-3f);
  for (float f : {0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f}) ExpectNear(path.PointAt(f), {4 * f, 0});
}

TEST(SplinePath, PassesThroughEveryPoint) {
  const Vec3 s{0, 0}, m{50, 100}, t{100, 0};
  SplinePath path({s, m, t});
  ExpectNear(path.PointAt(0), s);
  ExpectNear(path.PointAt(1), t);
  float closest = 1e9f;
  // The two straight legs total about 224, so 1000 steps leave samples roughly 0.25 apart, well
  // inside the 0.5 limit.
  for (int i = 0; i <= 1000; ++i) closest = std::fmin(closest, Vec3::Distance(path.PointAt(i / 1000.0f), m));
  EXPECT_LT(closest, 0.5f);
  // Equal fractions cover equal arc lengths.
  const float step = Vec3::Distance(path.PointAt(0.1f), path.PointAt(0.11f));
  EXPECT_NEAR(Vec3::Distance(path.PointAt(0.6f), path.PointAt(0.61f)), step, step * 0.05f);
}

TEST(SplinePath, DegeneratePathsStayPut) {
  SplinePath single({{3, 4, 5}, {3, 4, 5}});
  // Both points merge into one, leaving no length to divide by.
  EXPECT_EQ(single.Length(), 0);
  ExpectNear(single.PointAt(0.5f), {3, 4, 5});
  SplinePath empty;
  ExpectNear(empty.PointAt(0.5f), {0, 0, 0});
}
