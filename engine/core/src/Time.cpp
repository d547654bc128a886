#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

Time::State& Time::Mutable() {
  static State state;
  return state;
}

void Time::Reset() { Mutable() = State{}; }

double Time::time() { return Mutable().inPhysicsStep ? Mutable().fixedTime : Mutable().time; }
float Time::deltaTime() { return Mutable().inPhysicsStep ? Mutable().fixedDeltaTime : Mutable().deltaTime; }
double Time::unscaledTime() { return Mutable().unscaledTime; }
float Time::unscaledDeltaTime() { return Mutable().unscaledDeltaTime; }
double Time::realtimeSinceStartup() { return Mutable().realtime; }
float Time::timeScale() { return Mutable().timeScale; }
void Time::SetTimeScale(float scale) { Mutable().timeScale = std::max(0.0f, scale); }
bool Time::suspended() { return Mutable().suspended; }
void Time::SetSuspended(bool suspended) { Mutable().suspended = suspended; }
float Time::fixedDeltaTime() { return Mutable().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { Mutable().fixedDeltaTime = std::max(0.0001f, seconds); }
int64_t Time::frameCount() { return Mutable().frameCount; }
bool Time::inPhysicsStep() { return Mutable().inPhysicsStep; }
float Time::physicsInterpolation() { return Mutable().physicsInterpolation; }

}  // namespace engine
