/*
 * Hands out the live ScreenFlow by reference, reporting a missing one before the dereference.
 */
#include "game/screens/ScreenFlow.h"

#include "engine/core/Object.h"

namespace Quillon::Glidepuck {

ScreenFlow& ScreenFlow::Current() {
  ScreenFlow* flow = Instance();
  if (!flow) engine::detail::ThrowMissing(typeid(ScreenFlow));
  return *flow;
}

}  // namespace Quillon::Glidepuck
