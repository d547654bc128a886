/*
 * Moves a music source's volume from one value to another as a routine, asking `source` again each
 * round so that a source that has gone is skipped.
 */
#include "MusicFade.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Quillon::Glidepuck {

engine::Routine MusicFade::Run(std::function<engine::AudioSource*()> source, float time, float start, float end) {
  // The negated comparison also catches NaN.
  if (!(time > 0.0f) || !std::isfinite(time)) {
    engine::Log::Warning("A music fade needs a length above 0 seconds, not " + std::to_string(time) +
                         "; the music is set to its end volume at once.");
    if (engine::AudioSource* music = source()) music->volume = std::clamp(end, 0.0f, 1.0f);
    co_return;
  }
  const float step = 1.0f / time;
  float i = 0.0f;
  do {
    // With time 0.5 and 0.02 s frames, each round adds 0.04 and then waits 0.04 s.
    const float progress = step * engine::Time::deltaTime();
    i += progress;
    if (engine::AudioSource* music = source()) music->volume = std::clamp(start + (end - start) * i, 0.0f, 1.0f);
    co_await engine::WaitForSeconds(progress);
  } while (i <= 1.0f);
}

}  // namespace Quillon::Glidepuck
