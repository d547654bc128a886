// AnimationSystem: advances every active Animator once per frame, after the
// routines (EngineSystem::LateFrame), in the engine's order. The engine keeps
// the list of animators between frames (made again only when objects or
// components come, go or change activity). Each animator
// moves by game time or unscaled time as its updateMode says. Animators
// destroyed or deactivated by an earlier animator's events in the same pass
// are skipped. The host adds one with Engine::AddSystem.
#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

class Engine;

class AnimationSystem : public EngineSystem {
 public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}
  void LateFrame() override;

 private:
  Engine& engine_;
};

}  // namespace engine
