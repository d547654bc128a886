// SoundMusic_SFXToggle: the single sound switch of the SoundMusicManager
// scheme. It sits on an object that also carries the switch control.
//
// Contract:
// - When first started it sets the control to the stored "VOLUME_ON" (on
//   exactly when it reads 1), shows the matching view and listens to the
//   control. An object without a control is reported and the switch shows
//   the stored state only.
// - A flip shows the new state, stores it, applies it through
//   SoundMusicManager (creating the manager when needed) and plays the click,
//   which is silent when audio was just switched off.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Quillon::Glidepuck {

class SoundMusic_SFXToggle : public engine::Component {
 public:
  // Designer data: shown while audio is on / off.
  engine::Ref<engine::SceneObject> activePart;
  engine::Ref<engine::SceneObject> inactivePart;

  void OnStart() override;
  // Shows the on or off view; with changeValue also sets the control to isOn.
  void UpdateView(bool isOn, bool changeValue);

 private:
  // The control on this object, found on first need; none when there is none.
  engine::Toggle* Control();
  void OnValueChanged(bool isOn);

  engine::Ref<engine::Toggle> _toggle;
};

}  // namespace Quillon::Glidepuck
