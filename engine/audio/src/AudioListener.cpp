/*
 * Keeps one master level and one ducking factor per run, which audio sources multiply into their
 * volume. Readers fall back to 1 when the run holds no such state, matching the struct's defaults,
 * and a setter called without a run does nothing.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineContext.h"

namespace engine {
namespace {
// The run's master level and ducking; every run starts at full volume, not ducked.
struct ListenerState {
  float volume = 1.0f;
  float ducking = 1.0f;
};
}  // namespace

float AudioListener::volume() {
  ListenerState* state = EngineContext::PeekCurrent<ListenerState>();
  return state ? state->volume : 1.0f;
}

void AudioListener::SetVolume(float volume) {
  // std::clamp would let NaN through, so it is refused and the previous level stays.
  if (std::isnan(volume)) return;
  if (EngineContext* run = EngineContext::Find()) run->Get<ListenerState>().volume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioListener::ducking() {
  ListenerState* state = EngineContext::PeekCurrent<ListenerState>();
  return state ? state->ducking : 1.0f;
}

void AudioListener::SetDucking(float gain) {
  if (std::isnan(gain)) return;
  if (EngineContext* run = EngineContext::Find()) run->Get<ListenerState>().ducking = std::clamp(gain, 0.0f, 1.0f);
}

}  // namespace engine
