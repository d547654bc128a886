// Ads: the run's ad network SDK the game talks to (held by the engine
// context, dropped when the run ends).
//
// Contract: Ads() always returns a usable SDK - a desktop stand-in with its
// default options until another one is installed. Installing replaces the
// SDK at once; notifications the old one still owed are dropped with it, and
// its listeners are not carried over. Install outside a frame's system pass
// (start-up, tests). Main thread only.
#pragma once

#include <memory>

#include "engine/platform/AdNetworkSdk.h"

namespace engine {

// The SDK in use.
AdNetworkSdk& Ads();

// Makes `sdk` the SDK in use; null installs a fresh desktop stand-in (and
// does nothing outside a run).
void InstallAds(std::unique_ptr<AdNetworkSdk> sdk);

}  // namespace engine
