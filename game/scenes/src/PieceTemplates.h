// The templates the match copies onto the table: "Puck", "PlayerBottom",
// "PlayerTop", "PlayerAI" (a body, a collider, a glowing face and halo that
// brightens on "Glow") and "HitSparks" (the burst the particle pool replays).
#pragma once

#include "engine/core/Engine.h"
#include "MatchDesign.h"
#include "game/match/AISpeeds.h"

namespace Quillon::Glidepuck::world {

// Registers the piece templates with the radii, masses and drag of `design`;
// the computer's striker moves at `computerSpeeds`.
void RegisterPieceTemplates(engine::Engine& engine, const MatchDesign& design, const AISpeeds& computerSpeeds);

}  // namespace Quillon::Glidepuck::world
