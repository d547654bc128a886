// GameServicesPump: the frame hook through which the installed game-services
// client delivers its answers - at the start of each frame, with the input.
// The host adds one to its engine; without it no answer ever arrives.
#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/platform/GameServices.h"

namespace engine {

class GameServicesPump : public EngineSystem {
 public:
  void BeginFrame() override { GameServices().Poll(); }
};

}  // namespace engine
