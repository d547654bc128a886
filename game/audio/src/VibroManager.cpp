/*
 * Reads VIBRO_ON, with on as the default, and shows it on the toggles in VibroToggles, at start
 * and on request.
 */
#include "game/audio/VibroManager.h"

#include "game/foundation/PrefsX.h"
#include "game/foundation/Vars.h"

namespace Quillon::Glidepuck {

void VibroManager::OnStart() { UpdateVibroStats(); }

void VibroManager::UpdateVibroStats() {
  const bool on = Quillon::Utils::PrefsX::GetInt(Vars::VIBRO_ON, 1) == 1;
  for (const auto& toggle : VibroToggles) {
    if (Vibro_Toggle* t = toggle.Get()) t->InitView(on);
  }
}

}  // namespace Quillon::Glidepuck
