// Time: the clocks the game reads. Game time is scaled by the time scale and
// stands still at scale 0 or while the game is suspended; unscaled and real time keep running. Physics runs in
// fixed steps of fixedDeltaTime game seconds (0.02 s = 50 Hz by default).
//
// The engine advances these once per frame; with the virtual clock (headless
// runs and tests) every frame lasts exactly 1/60 s, so runs are deterministic.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  // Seconds by which a timed wait (WaitForSeconds, Invoke, ...) may count as
  // due early: float durations and time scales round, and this keeps a wait
  // that ends on a frame's boundary from slipping to the next frame.
  static constexpr double kDueTolerance = 1e-5;

  // Game seconds since start (scaled); during a physics step, the step's time.
  static double time();
  // Game seconds of this frame (scaled); fixedDeltaTime inside a physics step.
  static float deltaTime();
  // Seconds since start, ignoring the time scale.
  static double unscaledTime();
  // Seconds of this frame, ignoring the time scale.
  static float unscaledDeltaTime();
  // Real seconds since the engine started (the virtual clock in headless runs).
  static double realtimeSinceStartup();
  // 1 = normal speed, 0 = frozen game time.
  static float timeScale();
  static void SetTimeScale(float scale);
  // True while the platform covers the game (a full-screen advert): game time
  // stands still whatever the time scale, which keeps its value for after.
  static bool suspended();
  static void SetSuspended(bool suspended);
  // Game seconds per physics step; 0.02 by default.
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  // Frames started since the engine started (the first frame is 1).
  static int64_t frameCount();
  // True while the engine runs a physics step.
  static bool inPhysicsStep();
  // How far game time has run past the last physics step, as a fraction of a
  // step (0..1): drawing bodies between their last two states uses it.
  static float physicsInterpolation();

  // Engine side: the clock state, one per engine instance (Engine::clock()).
  // While no engine runs the clocks read their start values and the setters
  // do nothing.
  struct State {
    double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float timeScale = 1, fixedDeltaTime = 0.02f;
    bool suspended = false;
    int64_t frameCount = 0;
    bool inPhysicsStep = false;
    float physicsInterpolation = 0;
  };
  // The running engine's clocks; throws std::logic_error when none runs.
  static State& Mutable();
};

}  // namespace engine
