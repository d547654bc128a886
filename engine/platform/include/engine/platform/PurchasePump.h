// PurchasePump: the frame hook through which the store purchase service
// delivers its notifications - at the start of each frame, after the input.
// It never makes the service; the host adds one to its engine.
#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/platform/PurchaseService.h"

namespace engine {

class PurchasePump : public EngineSystem {
 public:
  void BeginFrame() override {
    if (PurchaseService::Exists()) PurchaseService::Instance().Poll();
  }
};

}  // namespace engine
