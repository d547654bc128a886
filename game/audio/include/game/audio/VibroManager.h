// VibroManager: keeps the vibration switches on screen in step with the saved
// "VIBRO_ON" setting. The pulse itself is fired by the goal trigger.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/audio/Vibro_Toggle.h"
#include "game/foundation/Singleton.h"

namespace Quillon::Glidepuck {

class VibroManager : public Quillon::Utils::Singleton<VibroManager> {
 public:
  // Designer data: the vibration switches to refresh, in this order.
  std::vector<engine::Ref<Vibro_Toggle>> VibroToggles;

  void OnStart() override;
  // Re-reads "VIBRO_ON" and shows it on every switch of VibroToggles.
  void UpdateVibroStats();
};

}  // namespace Quillon::Glidepuck
