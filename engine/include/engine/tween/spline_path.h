// A Catmull-Rom curve through a list of points, walked at constant speed. Pure geometry: no nodes.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

class SplinePath {
 public:
  /// An empty path: PointAt gives the origin.
  SplinePath() = default;
  /// The curve through `points` in order, the first and last doubled as end controls. Repeated
  /// neighbours (zero-length segments) are merged first, so a caller may pass doubled ends too.
  explicit SplinePath(const std::vector<Vec3>& points);

  /// Length of the curve (sampled; 0 for fewer than two distinct points).
  float Length() const { return length_; }
  /// The point at `fraction` (0..1, clamped) of the curve's length: equal steps cover equal distances.
  Vec3 PointAt(float fraction) const;
  /// The distinct points the curve passes through.
  const std::vector<Vec3>& points() const { return points_; }

 private:
  Vec3 Evaluate(int segment, float t) const;

  struct Sample {
    float distance;  // along the curve from the first point
    int segment;
    float t;  // within the segment
  };
  std::vector<Vec3> points_;
  std::vector<Sample> samples_;
  float length_ = 0;
};

}  // namespace engine
