// GameServices: the run's game-services client the game talks to (held by the
// engine context, dropped when the run ends).
//
// Contract: GameServices() always returns a usable client - a desktop
// stand-in with default options (sign-in succeeds, no catalog) until another
// one is installed. Installing replaces the client at once; answers the old
// one still owed are dropped with it. Install outside a frame's system pass
// (start-up, tests), never from inside one of the client's own answers.
// Main thread only.
#pragma once

#include <memory>

#include "engine/platform/GameServicesClient.h"

namespace engine {

// The client in use.
GameServicesClient& GameServices();

// Makes `client` the client in use; null installs a fresh desktop stand-in
// (and does nothing outside a run).
void InstallGameServices(std::unique_ptr<GameServicesClient> client);

}  // namespace engine
