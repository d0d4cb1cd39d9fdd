/*
 * Builds a smooth curve through a list of points and walks it at even speed. The constructor
 * samples the curve into a table of running distances, and PointAt searches that table to turn a
 * share of the length into a segment and a local t for Evaluate.
 */
#include "engine/tween/spline_path.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kSamplesPerSegment = 24;
constexpr float kSamePoint = 1e-6f;

}  // namespace

SplinePath::SplinePath(const std::vector<Vec3>& points) {
  // Drops a point that nearly equals the last one kept, so no segment has zero length.
  for (const Vec3& p : points)
    if (points_.empty() || Vec3::Distance(points_.back(), p) > kSamePoint) points_.push_back(p);
  if (points_.size() < 2) return;
  const int segments = static_cast<int>(points_.size()) - 1;
  // Three points make 2 segments and 1 + 2 * 24 = 49 samples, sorted by distance as the search in
  // PointAt needs.
  samples_.push_back({0, 0, 0});
  Vec3 prev = points_.front();
  for (int s = 0; s < segments; ++s)
    for (int k = 1; k <= kSamplesPerSegment; ++k) {
      float t = static_cast<float>(k) / kSamplesPerSegment;
      Vec3 p = Evaluate(s, t);
      length_ += Vec3::Distance(prev, p);
      samples_.push_back({length_, s, t});
      prev = p;
    }
}

Vec3 SplinePath::Evaluate(int segment, float t) const {
  // Controls p0..p3 around the segment p1 -> p2; the ends reuse the first and last point.
  const int last = static_cast<int>(points_.size()) - 1;
  const Vec3& p0 = points_[std::max(segment - 1, 0)];
  const Vec3& p1 = points_[segment];
  const Vec3& p2 = points_[segment + 1];
  const Vec3& p3 = points_[std::min(segment + 2, last)];
  const float t2 = t * t, t3 = t2 * t;
  // Catmull-Rom: t = 0 gives p1 and t = 1 gives p2, so neighbouring segments meet.
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
         0.5f;
}

Vec3 SplinePath::PointAt(float fraction) const {
  if (points_.empty()) return {};
  if (samples_.empty() || length_ <= 0) return points_.front();
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  if (fraction >= 1) return points_.back();
  const float d = fraction * length_;
  auto it = std::lower_bound(samples_.begin(), samples_.end(), d,
                             [](const Sample& s, float v) { return s.distance < v; });
  if (it == samples_.begin()) return points_.front();
  const Sample& b = *it;
  const Sample& a = *(it - 1);
  const float span = b.distance - a.distance;
  // With samples at distances 2 and 4, d = 3 gives k = 0.5.
  const float k = span > 0 ? (d - a.distance) / span : 0;
  // Samples at a segment's start carry t = 1 of the previous segment.
  const float ta = a.segment == b.segment ? a.t : 0;
  return Evaluate(b.segment, ta + (b.t - ta) * k);
}

}  // namespace engine
