// Camera: the orthographic main camera. Centred on its object's position, it
// shows orthographicSize world units above and below the centre (5 by
// default, so 10 units of height) over the 9:16 canvas: 192 canvas pixels per
// world unit. Canvas space is 1080 x 1920, origin top-left, y down; the world
// has y up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 5.0f;
  Color backgroundColor{0.02f, 0.03f, 0.06f, 1.0f};
  // The letterbox around the 9:16 view on a wider or taller output: this
  // picture is stretched over the whole output (a soft one), tinted by
  // letterboxTint, and the view's edges spill a soft glow of
  // letterboxEdgeGlow into the bars. Neither: plain black bars.
  const Texture* letterboxBackdrop = nullptr;
  Color letterboxTint{1, 1, 1, 1};
  Color letterboxEdgeGlow{0, 0, 0, 0};
  // 0..1: how much of the bars' light is covered, as a dark cover over the
  // view covers the table (0: none, 1: only the background colour is left).
  float letterboxShade = 0;

  // The first active camera, or nullptr.
  static Camera* main();

  // Half the visible width and height, world units.
  Vec2 HalfExtents() const;
  // Canvas point (reference pixels) to world point (z = 0).
  Vec3 ScreenToWorldPoint(Vec2 canvasPoint) const;
  // World point to canvas point.
  Vec2 WorldToScreenPoint(Vec3 world) const;
  // Canvas pixels per world unit (192 at size 5).
  float PixelsPerUnit() const;
};

}  // namespace engine
