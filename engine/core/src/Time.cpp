/*
 * Reads and sets the clocks of the running engine. The getters go through Read, which falls back
 * to a state at its start when no engine runs. Without an engine the public setters do nothing,
 * while Mutable throws.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"

namespace engine {
namespace {
// What the clocks read while no engine runs: everything at its start.
const Time::State kStopped{};

const Time::State& Read() {
  Engine* running = Engine::Running();
  return running ? running->clock() : kStopped;
}
}  // namespace

Time::State& Time::Mutable() {
  Engine* running = Engine::Running();
  if (!running) throw std::logic_error("The clocks can only be set while an engine runs.");
  return running->clock();
}

// Inside a physics step this and deltaTime give the fixed clock, so the same code can run in frame
// and physics updates.
double Time::time() {
  const State& s = Read();
  return s.inPhysicsStep ? s.fixedTime : s.time;
}
float Time::deltaTime() {
  const State& s = Read();
  return s.inPhysicsStep ? s.fixedDeltaTime : s.deltaTime;
}
double Time::unscaledTime() { return Read().unscaledTime; }
float Time::unscaledDeltaTime() { return Read().unscaledDeltaTime; }
double Time::realtimeSinceStartup() { return Read().realtime; }
float Time::timeScale() { return Read().timeScale; }
void Time::SetTimeScale(float scale) {
  // Negative scales become 0, so -1 stops scaled time rather than reversing it.
  if (Engine* running = Engine::Running()) running->clock().timeScale = std::max(0.0f, scale);
}
bool Time::suspended() { return Read().suspended; }
void Time::SetSuspended(bool suspended) {
  if (Engine* running = Engine::Running()) running->clock().suspended = suspended;
}
float Time::fixedDeltaTime() { return Read().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
  // The floor keeps the step above zero: a request for 0 is stored as 0.0001.
  if (Engine* running = Engine::Running()) running->clock().fixedDeltaTime = std::max(0.0001f, seconds);
}
int64_t Time::frameCount() { return Read().frameCount; }
bool Time::inPhysicsStep() { return Read().inPhysicsStep; }
float Time::physicsInterpolation() { return Read().physicsInterpolation; }

}  // namespace engine
