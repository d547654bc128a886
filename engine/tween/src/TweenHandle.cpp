/*
 * Forwards to the current TweenSystem, looked up per call; without one, Kill does nothing and
 * IsPlaying is false.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

void TweenHandle::Kill() const {
  if (TweenSystem* system = TweenSystem::Current()) system->Kill(*this);
}

bool TweenHandle::IsPlaying() const {
  TweenSystem* system = TweenSystem::Current();
  return system && system->IsPlaying(*this);
}

}  // namespace engine
