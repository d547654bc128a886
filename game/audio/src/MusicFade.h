// MusicFade: the fade both music managers run on their music source's own
// volume (not on the mixer).
//
// Stepping, for a fade of length `time` seconds: step = 1 / time; each round
// adds step x the frame's game-time delta to the progress, sets the volume to
// the interpolation from `start` to `end` at the progress (clamped to 0..1)
// and then waits that same product in game seconds; it goes on while the
// progress is at most 1. A fade shorter than one second so lasts about one
// second in 1/time-sized rounds; a longer one takes about `time`, one round a
// frame. A length that is not a positive number sets `end` at once (logged).
#pragma once

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"

namespace Quillon::Glidepuck {

class MusicFade {
 public:
  MusicFade() = delete;

  // The fade routine; `source` names the music source anew each round (none: the round changes nothing).
  static engine::Routine Run(std::function<engine::AudioSource*()> source, float time, float start, float end);
};

}  // namespace Quillon::Glidepuck
