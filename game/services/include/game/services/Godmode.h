// Godmode: whether this device is in developer mode, asked once of the
// Android side and cached for the run. In developer mode adverts are not
// shown and rewarded videos pay at once (the ad manager reads AmIGod).
//
// Contract:
// - On creation the answer is taken and cached; every later AmIGod answers
//   from the cache. Any failure to reach the Android side (not on Android,
//   class or method missing) means developer mode is off.
// - Two designer switches for test builds: `clearAllOnce` erases the whole
//   preference store on the first creation of an installation (the marker
//   "1111" then stays the only key), `addedMoney` grants 99999 diamonds on
//   every creation.
// Self-creating and persistent; a fresh one (no scene object) has both
// switches off.
#pragma once

#include "game/foundation/SingletonPrefab.h"

namespace Quillon::Glidepuck {

class Godmode : public Quillon::Utils::SingletonPrefab<Godmode> {
 public:
  // Java class whose static field "currentActivity" holds the host activity.
  static constexpr const char* PlayerClass = "com.quillon.engine.GameActivity";
  // Java class whose static boolean "amIGod"(activity) answers the question.
  static constexpr const char* DeveloperModeClass = "com.quillon.devmode.DeveloperMode";
  // The marker of the one-time erase.
  static constexpr const char* ClearedKey = "1111";
  // Diamonds `addedMoney` grants.
  static constexpr int32_t AddedMoneyAmount = 99999;

  // The cached answer; set on creation.
  bool godmode = false;
  // Designer switch: grant AddedMoneyAmount diamonds on every creation.
  bool addedMoney = false;
  // Designer switch: erase the preference store once per installation.
  bool clearAllOnce = false;

  // True when developer mode is on.
  static bool AmIGod();

  bool isCached() const { return cached; }

 protected:
  void OnCreate() override;

 private:
  bool cached = false;
};

}  // namespace Quillon::Glidepuck
