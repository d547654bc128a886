/*
 * Measures a Catmull-Rom curve so that it can be sampled by distance travelled. The constructor
 * walks the curve once and stores the running length after each small step; PointAt searches that
 * table for a distance and passes the matching segment and t to Evaluate. Table index and segment
 * are tied by the resolution, so both places must divide the curve the same way.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

CatmullRomPath::CatmullRomPath(std::vector<Vec3> points, int resolution)
    : points_(std::move(points)), resolution_(resolution) {
  if (points_.size() < 2) {
    throw std::invalid_argument("a path needs at least 2 points, got " + std::to_string(points_.size()));
  }
  if (resolution_ < 1) {
    throw std::invalid_argument("a path's resolution must be at least 1 sample per segment, got " +
                                std::to_string(resolution_));
  }
  size_t segments = points_.size() - 1;
  size_t samples = segments * static_cast<size_t>(resolution_);
  distances_.reserve(samples + 1);
  distances_.push_back(0);
  Vec3 previous = points_.front();
  for (size_t k = 1; k <= samples; ++k) {
    // A sample belongs to the segment it ends: at resolution 10, k = 10 is segment 0 at t = 1, and
    // k = 11 is segment 1 at t = 0.1.
    size_t segment = std::min((k - 1) / resolution_, segments - 1);
    float t = static_cast<float>(k - segment * resolution_) / static_cast<float>(resolution_);
    Vec3 point = Evaluate(segment, t);
    distances_.push_back(distances_.back() + (point - previous).Magnitude());
    previous = point;
  }
}

Vec3 CatmullRomPath::Evaluate(size_t segment, float t) const {
  size_t last = points_.size() - 1;
  Vec3 p1 = points_[segment];
  Vec3 p2 = points_[segment + 1];
  // Beyond the ends, mirror the neighbouring point so the curve runs straight out.
  Vec3 p0 = segment == 0 ? p1 * 2 - p2 : points_[segment - 1];
  Vec3 p3 = segment + 2 <= last ? points_[segment + 2] : p2 * 2 - p1;
  float t2 = t * t;
  float t3 = t2 * t;
  // At t = 0 this gives p1 and at t = 1 it gives p2, so neighbouring segments meet at the shared
  // point.
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

Vec3 CatmullRomPath::PointAt(float progress) const {
  if (progress >= 1) return points_.back();
  if (progress <= 0 || length() <= 0) return points_.front();
  float distance = progress * length();
  // The last sample at or before `distance`.
  size_t k = static_cast<size_t>(std::upper_bound(distances_.begin(), distances_.end(), distance) -
                                 distances_.begin()) - 1;
  size_t samples = distances_.size() - 1;
  if (k >= samples) return points_.back();
  float span = distances_[k + 1] - distances_[k];
  float fraction = span > 0 ? (distance - distances_[k]) / span : 0;
  size_t segments = points_.size() - 1;
  size_t segment = std::min(k / resolution_, segments - 1);
  // At resolution 10, k = 13 with fraction 0.5 gives segment 1 and t = 0.35.
  float t = (static_cast<float>(k - segment * resolution_) + fraction) / static_cast<float>(resolution_);
  return Evaluate(segment, t);
}

}  // namespace engine
