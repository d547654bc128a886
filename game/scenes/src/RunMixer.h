// RunMixer: the game's one audio mixer of a run, with the two exposed levels
// the audio managers set ("musicVolume", "soundVolume"). It lives in the
// engine context, so a scene loaded again in the same run finds the same
// mixer, and the next run starts with a fresh one.
#pragma once

#include <memory>

#include "engine/audio/AudioMixer.h"

namespace Quillon::Glidepuck {

struct RunMixer {
  std::shared_ptr<engine::AudioMixer> mixer = [] {
    auto m = engine::AudioMixer::Create("GameMixer");
    m->AddGroup("Music", "musicVolume");
    m->AddGroup("Sound", "soundVolume");
    return m;
  }();
};

}  // namespace Quillon::Glidepuck
