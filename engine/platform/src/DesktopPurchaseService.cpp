#include "engine/platform/DesktopPurchaseService.h"

#include "engine/core/Time.h"

namespace engine {

DesktopPurchaseService::DesktopPurchaseService() : DesktopPurchaseService(Options{}) {}

DesktopPurchaseService::DesktopPurchaseService(Options options)
    : options_(options), startedAt_(Time::realtimeSinceStartup()) {}

bool DesktopPurchaseService::IsInitialized() const {
  return options_.initializes &&
         Time::realtimeSinceStartup() + Time::kDueTolerance >= startedAt_ + options_.initSeconds;
}

}  // namespace engine
