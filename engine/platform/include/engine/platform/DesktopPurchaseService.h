// DesktopPurchaseService: the store's purchase service on a desktop, where
// there is no store. Initialisation completes `initSeconds` of real time
// after the service is made, or never, as its options choose.
#pragma once

#include "engine/platform/PurchaseService.h"

namespace engine {

class DesktopPurchaseService : public PurchaseService {
 public:
  struct Options {
    // false: the store never answers (as with no connection).
    bool initializes = true;
    // Real seconds from creation to the end of initialisation (typical 0.2..2).
    float initSeconds = 0.5f;
  };

  DesktopPurchaseService();
  explicit DesktopPurchaseService(Options options);

  bool IsInitialized() const override;

 private:
  Options options_;
  double startedAt_;  // realtimeSinceStartup at creation
};

}  // namespace engine
