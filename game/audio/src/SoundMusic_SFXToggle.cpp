/*
 * Ties an on/off switch control to the setting saved under VOLUME_ON. At start it reads the
 * setting, shows it and subscribes to the control. A later change redraws the view, saves the
 * value, then has SoundMusicManager refresh its volume and play the click.
 */
#include "game/audio/SoundMusic_SFXToggle.h"

#include "engine/core/Log.h"
#include "game/audio/SoundMusicManager.h"
#include "game/foundation/PrefsX.h"

namespace Quillon::Glidepuck {

engine::Toggle* SoundMusic_SFXToggle::Control() {
  // A failed lookup is not remembered: while the result is null, the next call searches again.
  if (_toggle == nullptr) _toggle = gameObject().GetComponent<engine::Toggle>();
  return _toggle.Get();
}

void SoundMusic_SFXToggle::OnStart() {
  const bool on = Quillon::Utils::PrefsX::GetInt(SoundMusicManager::VOLUME_ON, 1) == 1;
  engine::Toggle* control = Control();
  if (!control) {
    engine::Log::Error("The sound switch \"" + gameObject().Path() + "\" has no switch control on its object.");
    UpdateView(on, false);
    return;
  }
  // Set before the listener is added, so restoring the setting does not run OnValueChanged and its
  // click.
  control->SetIsOn(on);
  UpdateView(control->isOn(), false);
  engine::Ref<SoundMusic_SFXToggle> self(this);
  control->onValueChanged.AddListener([self](bool isOn) {
    if (SoundMusic_SFXToggle* s = self.Get()) s->OnValueChanged(isOn);
  });
}

void SoundMusic_SFXToggle::UpdateView(bool isOn, bool changeValue) {
  if (engine::SceneObject* on = activePart.Get()) on->SetActive(isOn);
  if (engine::SceneObject* off = inactivePart.Get()) off->SetActive(!isOn);
  if (!changeValue) return;
  if (engine::Toggle* control = Control()) control->SetIsOn(isOn);
}

void SoundMusic_SFXToggle::OnValueChanged(bool isOn) {
  UpdateView(isOn, true);
  Quillon::Utils::PrefsX::SetBool(SoundMusicManager::VOLUME_ON, isOn);
  engine::Ref<SoundMusicManager> manager = SoundMusicManager::Instance();
  if (!manager) return;  // gone with the application's shutdown
  manager->UpdateVolumeStats();
  manager->PlayMenuClickSound();
}

}  // namespace Quillon::Glidepuck
