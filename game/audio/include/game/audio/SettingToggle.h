// SettingToggle: the common part of the on/off settings switches (music,
// sound, vibration): two child views, one shown while the setting is on and
// one while it is off, kept in step with the saved setting.
//
// Contract:
// - When first started it shows the stored setting ("<key>" read with
//   default 1; on exactly when it reads 1).
// - InitView shows `activePart` and hides `inactivePart` for on, the reverse
//   for off. When the object also carries a switch control (engine::Toggle),
//   the control is set to the same value without raising its event, so the
//   player's next flip always changes the setting.
// - The derived switch's Set* operation is bound by the scene to the
//   control's value-changed event.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Quillon::Glidepuck {

class SettingToggle : public engine::Component {
 public:
  // Designer data: shown while the setting is on / off.
  engine::Ref<engine::SceneObject> activePart;
  engine::Ref<engine::SceneObject> inactivePart;

  void OnStart() override;
  // Shows the on or off view (and sets the control on this object silently).
  void InitView(bool isOn);

  // The preference key this switch stores ("MUSIC_ON", ...).
  const std::string& key() const { return key_; }
  // The stored setting: the key read with default 1 equals 1.
  bool StoredIsOn() const;

 protected:
  explicit SettingToggle(std::string key) : key_(std::move(key)) {}
  // Writes the setting as 1 or 0.
  void Store(bool isOn) const;

 private:
  std::string key_;
};

}  // namespace Quillon::Glidepuck
