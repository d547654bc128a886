// EngineSystem: a subsystem that the main loop calls at its fixed places in the
// frame (physics, input, animation, rendering). Systems are called in the
// order they were added. A system leaves the running engine when it is
// destroyed; the engine's systems are how a run finds its renderer, event
// system and tweens (Engine::CurrentSystem).
#pragma once

namespace engine {

class EngineSystem {
 public:
  virtual ~EngineSystem();
  // Start of a frame: deliver input.
  virtual void BeginFrame() {}
  // Inside each physics step, after every component's OnPhysicsStep.
  virtual void PhysicsStep(float /*dt*/) {}
  // After the routines of a frame: animators, tweens.
  virtual void LateFrame() {}
  // Draws the frame.
  virtual void Render() {}
};

}  // namespace engine
