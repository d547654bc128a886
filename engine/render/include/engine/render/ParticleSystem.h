// ParticleSystem: sparks and glows in world space, emitted at the object's
// position and drawn with the world renderables in sortingOrder.
//
// Emission runs in cycles of `duration` seconds while the system plays:
// `burstCount` particles at the start of each cycle and `rateOverTime` per
// second during it; a looping system starts a new cycle at the end of each,
// a non-looping one stops emitting after one. Emit(n) adds particles at once,
// playing or not. Emitted particles keep their world position and simulate
// until their lifetime ends, also after Stop(). Deactivating the object stops
// the system and clears its particles (pooled effects reappear clean).
//
// Drawing: with the world renderables by default; `overInterface` draws it in
// the interface pass instead, in the engine's order among the interface
// elements (over the screens before it, under those after it), still at its
// world positions. The particles of a system are drawn together, as one
// mesh of turned quads (one draw call, and nothing for a software renderer to
// make per particle).
//
// Time: by default the system advances every frame by the game's frame time
// (frozen at time scale 0); `useUnscaledTime` advances it by real frame time;
// `manualUpdate` leaves all advancing to Simulate(). Randomness comes from
// engine::Random, so a seeded run repeats exactly.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderable.h"
#include "engine/render/Texture.h"

namespace engine {

class ParticleSystem : public Renderable {
 public:
  // A closed interval a value is drawn from uniformly.
  struct Range {
    float min = 0, max = 0;
  };
  enum class Shape { Point, Circle };

  struct Particle {
    Vec3 position;
    Vec2 velocity;       // world units per second
    float age = 0;       // seconds
    float lifetime = 1;  // seconds
    float size = 0.1f;   // world units at birth
    float rotation = 0;  // degrees counter-clockwise
    float rotationSpeed = 0;  // degrees per second
  };

  // Emission.
  float duration = 1.0f;    // seconds of one emission cycle
  bool looping = false;
  bool playOnEnable = false;
  int burstCount = 0;       // particles at the start of each cycle
  float rateOverTime = 0;   // particles per second while emitting
  int maxParticles = 256;   // emission beyond this many live particles is dropped
  Shape shape = Shape::Point;
  float shapeRadius = 0;    // world units (Circle: spawn anywhere inside)
  float direction = 90;     // degrees counter-clockwise from +x, plus the object's rotation
  float coneAngle = 360;    // full spread around `direction`, degrees; 360 = all around

  // Each particle.
  Range startLifetime{0.4f, 0.8f};  // seconds
  Range startSpeed{1.0f, 3.0f};     // world units per second
  Range startSize{0.1f, 0.25f};     // world units
  Range startRotation{0, 0};        // degrees
  Range rotationSpeed{0, 0};        // degrees per second
  float endSizeScale = 0.3f;        // size at death as a fraction of the start size
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};       // colour and alpha reached at death
  float drag = 0;                   // per second: speed falls by exp(-drag t)

  // Drawing: shared, not owned; nullptr draws the engine's soft spark.
  const Texture* texture = nullptr;
  bool additive = true;
  // Streaks: a moving particle is drawn longer along its motion by its speed
  // times this many seconds (0: round, turned by its own rotation).
  float velocityStretch = 0;
  // Drawn with the interface instead of the world (see the contract above).
  bool overInterface = false;
  bool IsInterface() const override { return overInterface; }

  // Time.
  bool useUnscaledTime = false;
  bool manualUpdate = false;

  // Starts emitting (a burst at once when burstCount > 0); no effect while playing.
  void Play();
  // Stops emitting; live particles go on until they die.
  void Stop();
  // Removes every live particle.
  void Clear();
  // Emits `count` particles now at the object's position.
  void Emit(int count);
  // Advances by `seconds` (this system and, with `withChildren`, the systems
  // on active child objects), whatever the time settings.
  void Simulate(float seconds, bool withChildren = true);

  // Playing: from Play() until Stop(), or for a non-looping system until its
  // cycle has ended and its particles have died.
  bool isPlaying() const { return playing_; }
  // Playing or holding live particles (with `withChildren`: also the child systems).
  bool IsAlive(bool withChildren = true) const;
  // Makes room for maxParticles now, so no later burst allocates (a pool of
  // effects filled as a scene loads pays for its storage then).
  void ReserveStorage();
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void Draw(RenderContext& context) override;

 private:
  void Advance(float seconds);
  void Step(float seconds);
  void EmitOne();
  const Texture* DrawTexture(RenderContext& context) const;

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;  // fractional particles owed by rateOverTime
};

}  // namespace engine
