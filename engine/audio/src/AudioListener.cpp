#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float g_volume = 1.0f;
}  // namespace

float AudioListener::volume() { return g_volume; }

void AudioListener::SetVolume(float volume) {
  if (std::isnan(volume)) return;
  g_volume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
