// AdsPump: the frame hook through which the installed ad network SDK delivers
// its notifications and runs its adverts - at the start of each frame, after
// the input. The host adds one to its engine.
#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/platform/Ads.h"

namespace engine {

class AdsPump : public EngineSystem {
 public:
  void BeginFrame() override { Ads().Poll(); }
};

}  // namespace engine
