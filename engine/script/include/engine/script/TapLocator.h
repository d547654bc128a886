// TapLocator: where a player can tap an object of the interface, found by
// its path as `tap` names it (the end of its path, whole names). It asks the
// event system what a press would meet, so it reports an object as tappable
// only when a press at the centre of its visible part would reach it and
// click: not when it is hidden or clipped away, covered by something that
// takes the press (a dialog's backdrop), letting presses through (a screen
// that has closed), or not interactable.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

struct TapSpot {
  // The whole path of the object found; empty when no active object matches.
  std::string path;
  // The part of it the player sees, in canvas reference pixels (1080 x 1920).
  Rect rect;
  // How opaque it is drawn, 0..1 (a screen fading in is below 1).
  float alpha = 0;
  // Why a tap at the centre of `rect` would not click it; empty when it would.
  std::string blocked;

  bool tappable() const { return !path.empty() && blocked.empty(); }
};

class TapLocator {
 public:
  // Among the active objects whose path ends with `pathSuffix`, the first a
  // tap would click; when none would, the first of them (or none) with the reason.
  static TapSpot Locate(const std::string& pathSuffix);

 private:
  static TapSpot Inspect(SceneObject& object);
};

}  // namespace engine
