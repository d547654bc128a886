// The templates the match copies onto the table: "Puck", "PlayerBottom",
// "PlayerTop", "PlayerAI" (a body, a collider, a glowing face and halo that
// brightens on "Glow") and "HitSparks" (the burst the particle pool replays).
#pragma once

#include "engine/core/Engine.h"
#include "MatchDesign.h"

namespace Quillon::Glidepuck::world {

// Registers the piece templates with the radii, masses and drag of `design`.
void RegisterPieceTemplates(engine::Engine& engine, const MatchDesign& design);

}  // namespace Quillon::Glidepuck::world
