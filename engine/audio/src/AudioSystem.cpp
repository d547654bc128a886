/*
 * Once per LateFrame call, brings all live audio sources up to date.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"

namespace engine {

void AudioSystem::LateFrame() { AudioSource::UpdateAll(); }

}  // namespace engine
