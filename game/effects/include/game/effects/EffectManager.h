// EffectManager: flies a reward text ("+100") from a point of the canvas
// along a curve to an interface target (the diamond counter), then pulses the
// target and runs the caller's end action, in which rewards are credited.
//
// Contract:
// - Canvas space throughout: the source and the path are canvas points
//   (1080 x 1920 reference, top-left origin, y down); the target's position
//   is the centre of its UiRect.
// - The flight runs on unscaled time, so it arrives 1 second after FlyItemUI
//   also while the game is paused; the target's pulse runs on game time.
// - The flight's timeline, not the flying item, owns the arrival: the end
//   action runs exactly once, 1 second after the start, even if the item (or
//   its parent) was destroyed on the way, the template is missing, or the
//   manager itself has gone with its scene. A flight still in the air when the
//   application quits lands at once, so no reward is lost to quitting.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/UiRect.h"
#include "game/foundation/Singleton.h"

class EffectManager : public Quillon::Utils::Singleton<EffectManager> {
 public:
  // The canvas the items fly over.
  struct Canvas {
    // The canvas root; its z is the items' depth (0 when unset).
    engine::Ref<engine::SceneObject> object;
    // Reference pixels per unit of the random offsets; the canvas is laid out at its reference size.
    float scaleFactor = 1.0f;
  };

  struct EffectParametrs {
    // Where the item flies to: an interface object (its UiRect centre).
    engine::Ref<engine::SceneObject> target;
    // Where the item starts, canvas point (z is ignored).
    engine::Vec3 source{};
    // What the item shows, e.g. "+100".
    std::string text;
    // Runs when the flight starts; may be empty.
    std::function<void()> startAction;
    // Runs when the item arrives; may be empty.
    std::function<void()> endAction;
    // Pulse the target on arrival.
    bool needScalingTarget = false;
    // The item's scale as it arrives, reached along the flight (1: it keeps
    // its size). Below 1 it dwindles into a small target instead of covering it.
    float arrivalScale = 1.0f;
  };

  // Designer data: parent of the flying items.
  engine::Ref<engine::UiRect> parentContainer;
  // Designer data: the canvas (offset scale and depth).
  Canvas UiCanvas;
  // Designer data: the flying item; it carries a TextLabel.
  engine::Template UIAniationItemPrefab;

  // Seconds from start to arrival.
  static constexpr float kFlightSeconds = 1.0f;
  // Samples per path segment.
  static constexpr int kPathResolution = 10;
  // The target's pulse: up to this scale and back, each half this long (game seconds).
  static constexpr float kPulseScale = 1.3f;
  static constexpr float kPulseHalfSeconds = 0.3f;

  // Starts one flight; the callbacks report its progress.
  void FlyItemUI(EffectParametrs parametrs);
  // Flights started and not landed yet.
  size_t flightsInTheAir() const;

  void OnApplicationQuit() override;

 private:
  struct Flight;
  // Runs a flight's arrival once: pulse, end action, the item destroyed.
  static void Land(Flight& flight);

  std::vector<std::shared_ptr<Flight>> flights_;
};
