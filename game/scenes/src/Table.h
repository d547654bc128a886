// The table: its surface and borders, the container and spawn points of the
// pieces, the two goals with their pockets and glows, and the touch zones of
// the two halves.
#pragma once

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/Gamefield.h"
#include "game/match/GoalCollider.h"
#include "CustomizationDesign.h"
#include "MatchDesign.h"
#include "engine/render/Camera.h"

namespace Quillon::Glidepuck::world {

struct TableGoals {
  GoalCollider* top = nullptr;
  GoalCollider* bottom = nullptr;
  engine::SpriteRenderer* surface = nullptr;  // the table's picture, markings included
};

// Builds the table from `design` and hands `field` its borders, touch zones,
// spawn points and the piece templates (registered before, see PieceTemplates.h).
TableGoals BuildTable(engine::Engine& engine, const MatchDesign& design, Gamefield& field);
// Dresses `surface` in the background chosen on the customization screen,
// and lights `camera`'s letterbox to match. Built after the canvas, so the
// screen has made its pages (from `backgrounds`) before the table reads them.
void DressTable(engine::SpriteRenderer& surface, engine::Camera& camera, const std::vector<SkinItemDesign>& backgrounds);

}  // namespace Quillon::Glidepuck::world
