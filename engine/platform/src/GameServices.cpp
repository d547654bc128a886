#include "engine/platform/GameServices.h"

#include "engine/platform/DesktopGameServices.h"

namespace engine {
namespace {

std::unique_ptr<GameServicesClient>& Installed() {
  static std::unique_ptr<GameServicesClient> client;
  return client;
}

}  // namespace

GameServicesClient& GameServices() {
  auto& client = Installed();
  if (!client) client = std::make_unique<DesktopGameServices>();
  return *client;
}

void InstallGameServices(std::unique_ptr<GameServicesClient> client) {
  Installed() = client ? std::move(client) : std::make_unique<DesktopGameServices>();
}

}  // namespace engine
