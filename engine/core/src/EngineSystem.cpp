/*
 * Takes a system off the running engine's list when it is destroyed.
 */
#include "engine/core/EngineSystem.h"

#include "engine/core/Engine.h"

namespace engine {

EngineSystem::~EngineSystem() {
  if (Engine* running = Engine::Running()) running->RemoveSystem(this);
}

}  // namespace engine
