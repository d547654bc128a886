// GameIdentity: who the program is to the engine - the maker and program
// that name the player's preference and cache folders (so saves and kept
// pictures are found where earlier versions left them), the window title,
// the web requests' User-Agent and the application at the store.
#pragma once

#include "engine/core/AppIdentity.h"

namespace Quillon::Glidepuck {

// The program's identity, with this build's version.
engine::AppIdentity GameIdentity();

}  // namespace Quillon::Glidepuck
