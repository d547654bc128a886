#include "engine/platform/GameServices.h"

#include "engine/core/EngineContext.h"
#include "engine/platform/DesktopGameServices.h"

namespace engine {
namespace {

// The run's client, dropped when the run ends.
struct InstalledGameServices {
  std::unique_ptr<GameServicesClient> client;
};

std::unique_ptr<GameServicesClient>& Installed() {
  return EngineContext::Current("the game services").Get<InstalledGameServices>().client;
}

}  // namespace

GameServicesClient& GameServices() {
  auto& client = Installed();
  if (!client) client = std::make_unique<DesktopGameServices>();
  return *client;
}

void InstallGameServices(std::unique_ptr<GameServicesClient> client) {
  if (!client && !EngineContext::Find()) return;  // no run: nothing to put back
  Installed() = client ? std::move(client) : std::make_unique<DesktopGameServices>();
}

}  // namespace engine
