// GameStore: the desktop store as the program sets it up - selling the shop's
// packs (assets/shop.json) - answering at once.
#pragma once

#include <memory>

#include "engine/platform/DesktopPurchaseService.h"
#include "engine/platform/PurchaseService.h"
#include "game/scenes/GameScenes.h"

namespace Quillon::Glidepuck::testing {

// The desktop store's options with the game's catalogue, initialised at once.
inline engine::DesktopPurchaseService::Options GameStoreOptions() {
  engine::DesktopPurchaseService::Options store;
  store.initSeconds = 0;
  store.products = StoreCatalog(*LoadGameDesign());
  return store;
}

// Every purchase service the run makes from now on is that store.
inline void UseGameStore() {
  const engine::DesktopPurchaseService::Options store = GameStoreOptions();
  engine::PurchaseService::SetFactory([store] { return std::make_unique<engine::DesktopPurchaseService>(store); });
}

}  // namespace Quillon::Glidepuck::testing
