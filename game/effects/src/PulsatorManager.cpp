/*
 * Counts game time down while music plays and replays interface animations each time the count
 * runs out. OnFrame keeps the time; PulseInterface walks the containers and restarts their
 * animators, passing over empty references.
 */
#include "game/effects/PulsatorManager.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/audio/MusicManager.h"

namespace Quillon::Glidepuck {

void PulsatorManager::OnFrame() {
  auto music = MusicManager::Instance();
  if (!music || !music->IsPlayingNow()) return;
  timePulse -= engine::Time::deltaTime();
  if (timePulse <= 0.0f) {
    PulseInterface();
    // Set afresh, not added to, so any overshoot is dropped and a long frame causes one pulse, not
    // several.
    timePulse = pulseFrequency;
  }
}

void PulsatorManager::PulseInterface() {
  for (const auto& containerRef : pulsatorContainers) {
    PulsatorContainer* container = containerRef.Get();
    if (!container) continue;
    for (const auto& animatorRef : container->animators) {
      engine::Animator* animator = animatorRef.Get();
      if (!animator || !animator->isInitialized() || !animator->gameObject().activeInHierarchy()) continue;
      const std::string state = animator->currentState();
      animator->Play(state);
    }
  }
}

}  // namespace Quillon::Glidepuck
