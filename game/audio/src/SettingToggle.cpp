/*
 * Shows a saved setting on a switch and skips whichever view or control is absent.
 */
#include "game/audio/SettingToggle.h"

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/foundation/PrefsX.h"

namespace Quillon::Glidepuck {

void SettingToggle::OnStart() { InitView(StoredIsOn()); }

// A setting that was never saved counts as on.
bool SettingToggle::StoredIsOn() const { return Quillon::Utils::PrefsX::GetInt(key_, 1) == 1; }

void SettingToggle::Store(bool isOn) const { Quillon::Utils::PrefsX::SetBool(key_, isOn); }

void SettingToggle::InitView(bool isOn) {
  if (engine::SceneObject* on = activePart.Get()) on->SetActive(isOn);
  if (engine::SceneObject* off = inactivePart.Get()) off->SetActive(!isOn);
  // Set silently, because raising the event would run the bound Set* operation and store and
  // refresh again.
  if (engine::Toggle* control = gameObject().GetComponent<engine::Toggle>()) control->SetIsOnWithoutNotify(isOn);
}

}  // namespace Quillon::Glidepuck
