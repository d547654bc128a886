// CatmullRomPath: a smooth curve through a list of points (full 3D), walked by
// length rather than by curve parameter so that a mover keeps a roughly even
// speed over segments of different lengths.
//
// The curve passes through every point; each end continues its first or last
// segment's direction. Lengths are measured on `resolution` samples per
// segment (10 is plenty for a short flight).
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class CatmullRomPath {
 public:
  // Throws std::invalid_argument for fewer than 2 points or a resolution below 1.
  CatmullRomPath(std::vector<Vec3> points, int resolution);

  // The point at `progress` (0..1, clamped) of the path's length; 0 is the
  // first point and 1 exactly the last.
  Vec3 PointAt(float progress) const;
  // Approximate length of the curve, in the points' units.
  float length() const { return distances_.back(); }
  const std::vector<Vec3>& points() const { return points_; }
  int resolution() const { return resolution_; }

 private:
  // The curve on segment `segment` (from points_[segment] to the next) at t in 0..1.
  Vec3 Evaluate(size_t segment, float t) const;

  std::vector<Vec3> points_;
  int resolution_;
  // Length of the curve up to each sample; sample k lies on segment
  // k / resolution at t = (k % resolution) / resolution.
  std::vector<float> distances_;
};

}  // namespace engine
