// PulsatorManager: replays a set of interface animations at a fixed rate
// while the music plays - the interface pulses to the music.
//
// Contract: each frame in which MusicManager::IsPlayingNow() holds (also with
// music switched off: the source then plays at -80 dB), the countdown runs
// down by the frame's game time; when it reaches 0 every initialised animator
// of the containers, in order, whose object is active restarts its current
// state, and the countdown starts again at pulseFrequency. The first pulse
// comes in the first frame with music. While no music plays (or there is no
// music manager) nothing happens and the countdown holds.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/effects/PulsatorContainer.h"
#include "game/foundation/Singleton.h"

namespace Quillon::Glidepuck {

class PulsatorManager : public Quillon::Utils::Singleton<PulsatorManager> {
 public:
  // Designer data.
  // Seconds between pulses.
  float pulseFrequency = 0.5f;
  std::vector<engine::Ref<PulsatorContainer>> pulsatorContainers;

  void OnFrame() override;
  // Restarts the current state of every initialised animator on an active object.
  void PulseInterface();

 private:
  float timePulse = 0.0f;  // seconds until the next pulse
};

}  // namespace Quillon::Glidepuck
