// PathTween: moves a point along a Catmull-Rom curve through a list of points
// (full 3D: x, y and z all follow the curve), at a roughly even speed shaped
// by the tween's ease.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

class PathTween : public Tween {
 public:
  using Setter = std::function<void(const Vec3&)>;

  // Moves `target`'s world position through `worldPoints` in `seconds`; the
  // first point is the start (the target jumps there at the first update).
  // `resolution`: samples per segment for measuring length (typical 10).
  // Throws std::invalid_argument for fewer than 2 points or a resolution below 1.
  PathTween(Transform& target, std::vector<Vec3> worldPoints, float seconds, int resolution = 10);
  // Feeds the points of the path to `set` (for positions that are not a
  // Transform's, e.g. a canvas point); stops silently once `target` is destroyed.
  PathTween(Object& target, Setter set, std::vector<Vec3> points, float seconds, int resolution = 10);

  const CatmullRomPath& path() const { return path_; }

 protected:
  void Apply(float progress) override;

 private:
  CatmullRomPath path_;
  Setter set_;
};

}  // namespace engine
