#include "engine/platform/GameServices.h"

#include "engine/core/RunService.h"
#include "engine/platform/DesktopGameServices.h"

namespace engine {
namespace {

// The run's client (the desktop's until one is installed), dropped when the run ends.
using RunGameServices = RunService<GameServicesClient, DesktopGameServices>;
constexpr const char* kWhat = "the game services";

}  // namespace

GameServicesClient& GameServices() { return RunGameServices::Get(kWhat); }

void InstallGameServices(std::unique_ptr<GameServicesClient> client) {
  RunGameServices::Install(std::move(client), kWhat);
}

}  // namespace engine
