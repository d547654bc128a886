/*
 * Answers whether developer mode is on and applies the designer switches at creation. The erase
 * runs before the diamond grant, so the granted diamonds are not wiped with the old values.
 */
#include "game/services/Godmode.h"

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/prefs/Prefs.h"
#include "game/economy/DiamondManager.h"
#include "game/foundation/PrefsX.h"

namespace Quillon::Glidepuck {

bool Godmode::AmIGod() {
  engine::Ref<Godmode> instance = Instance();
  // Until the cache is filled, as during OnCreate's own call, the question goes to the Android
  // side.
  if (Godmode* g = instance.Get(); g && g->cached) return g->godmode;
  try {
    engine::AndroidBridge& android = engine::Device::Android();
    engine::AndroidObject activity = android.GetStaticObjectField(PlayerClass, "currentActivity");
    return android.CallStaticBoolean(DeveloperModeClass, "amIGod", {activity});
  } catch (const std::exception&) {
    return false;
  }
}

void Godmode::OnCreate() {
  SingletonPrefab<Godmode>::OnCreate();
  godmode = AmIGod();
  // Set after the answer is stored; set earlier, AmIGod would return the default false without
  // asking.
  cached = true;
  if (godmode) engine::Log::Info("Developer mode is on: adverts are not shown and rewarded videos pay at once.");

  if (clearAllOnce && !Quillon::Utils::PrefsX::HasKey(ClearedKey)) {
    if (engine::Prefs().DeleteAll()) {
      // Written after the erase, which would otherwise remove the marker too. A failed erase
      // leaves no marker, so the next creation tries again.
      Quillon::Utils::PrefsX::SetBool(ClearedKey, true);
      engine::Log::Info("Godmode: every saved value was erased (clearAllOnce).");
      if (auto wallet = DiamondManager::Instance()) wallet->needUpdateValue = true;
    } else {
      engine::Log::Error("Godmode: the saved values could not be erased (clearAllOnce); trying again next launch.");
    }
  }
  if (addedMoney) {
    if (auto wallet = DiamondManager::Instance()) {
      wallet->AddDiamonds(AddedMoneyAmount);
    } else {
      engine::Log::Error("Godmode: addedMoney is on, but there is no wallet in this scene to credit.");
    }
  }
}

}  // namespace Quillon::Glidepuck
