// PurchaseService: the store's purchase service for consumable products, as
// the game sees it. For now it offers what the boot needs: the shared
// instance and whether it has finished initialising; the catalog and the
// purchases themselves join it with the shop.
//
// Contract: Instance() makes the shared instance on its first request, which
// starts the service's initialisation, and returns the same one afterwards.
// The instance and the factory belong to the run (the engine context): they
// last until the run ends (or DropInstance); the next run starts over with
// the desktop stand-in. Main thread only.
#pragma once

#include <functional>
#include <memory>

namespace engine {

class PurchaseService {
 public:
  using Factory = std::function<std::unique_ptr<PurchaseService>()>;

  virtual ~PurchaseService() = default;

  // The service has finished initialising: products can be bought.
  virtual bool IsInitialized() const = 0;

  // The shared instance, made on first request.
  static PurchaseService& Instance();
  // A shared instance exists (made and not dropped since).
  static bool Exists();
  // How this run's next shared instance is made; null: a desktop stand-in
  // with its default options (DesktopPurchaseService).
  static void SetFactory(Factory factory);
  // Drops the shared instance.
  static void DropInstance();
};

}  // namespace engine
