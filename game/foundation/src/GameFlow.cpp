#include "game/foundation/GameFlow.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/RunSlot.h"

namespace Quillon::Glidepuck {

GameFlow* GameFlow::Instance() {
  // Cached for the run like a Singleton: searched again once the found one is gone.
  if (!engine::Engine::HasCurrent()) return nullptr;
  engine::Ref<engine::Component>& found = engine::RunSlot<GameFlow, engine::Ref<engine::Component>>::Get("the game flow");
  if (auto* flow = dynamic_cast<GameFlow*>(found.Get())) return flow;
  GameFlow* flow = engine::Engine::Current().FindFirst<GameFlow>();
  found = dynamic_cast<engine::Component*>(flow);
  return flow;
}

GameFlow& GameFlow::Current() {
  GameFlow* flow = Instance();
  if (!flow) engine::detail::ThrowMissing(typeid(GameFlow));
  return *flow;
}

}  // namespace Quillon::Glidepuck
