// The game scene: the table with its borders, goals and touch zones, the
// match templates, the managers and every screen.
#pragma once

namespace engine {
class Scene;
}

namespace Quillon::Glidepuck {

// Builds the game scene from assets/match.json.
void BuildGameScene(engine::Scene& scene);

}  // namespace Quillon::Glidepuck
