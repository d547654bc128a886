// AudioSystem: the once-a-frame audio update, after the routines (so a fade
// a routine set this frame is heard this frame): every audio source ends its
// finished sounds and re-applies its channel volumes from its own level, its
// mixer group and the listener. The host adds one with Engine::AddSystem.
#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

class AudioSystem : public EngineSystem {
 public:
  void LateFrame() override;
};

}  // namespace engine
