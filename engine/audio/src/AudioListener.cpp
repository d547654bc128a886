#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float g_volume = 1.0f;
float g_ducking = 1.0f;
}  // namespace

float AudioListener::volume() { return g_volume; }

void AudioListener::SetVolume(float volume) {
  if (std::isnan(volume)) return;
  g_volume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioListener::ducking() { return g_ducking; }

void AudioListener::SetDucking(float gain) {
  if (std::isnan(gain)) return;
  g_ducking = std::clamp(gain, 0.0f, 1.0f);
}

}  // namespace engine
