// The game scene, wired from its parts: the piece templates and the table
// (PieceTemplates, Table), the managers (GameManagers) and the canvas with
// every screen (GameCanvas, the one place a new screen is added).
#pragma once

namespace engine {
class Scene;
}

namespace Quillon::Glidepuck {

struct GameDesign;

// Builds the game scene from the designer data.
void BuildGameScene(engine::Scene& scene, const GameDesign& design);

}  // namespace Quillon::Glidepuck
