/*
 * Assembles the game scene in an order set by what each step needs: templates first, then the
 * camera, the managers, the table and the canvas. The table is built with the managers' field and
 * returns the goals, which the canvas takes together with the managers. The choices for a direct
 * start are written into the gameplay manager last.
 */
#include "GameScene.h"

#include "engine/core/Engine.h"
#include "GameCanvas.h"
#include "GameDesign.h"
#include "GameManagers.h"
#include "MatchDesign.h"
#include "PieceTemplates.h"
#include "ResultScreens.h"
#include "SceneKit.h"
#include "Table.h"
#include "WorldLayout.h"

namespace Quillon::Glidepuck {

void BuildGameScene(engine::Scene&, const GameDesign& design) {
  engine::Engine& engine = engine::Engine::Current();
  const MatchDesign& d = design.match;
  world::RegisterPieceTemplates(engine, d, design.computer.speeds);
  results::RegisterFlyingReward(engine);

  engine::Camera& camera = kit::MainCamera({0.02f, 0.03f, 0.07f, 1});
  camera.orthographicSize = world::kHalfHeight;
  const GameManagers managers = BuildGameManagers(engine, d, design.achievements, design.services);
  const world::TableGoals goals = world::BuildTable(engine, d, *managers.field);
  BuildGameCanvas(engine, d, design.daily, design.services, design.shop, managers, goals, design.customization);
  world::DressTable(*goals.surface, camera, design.customization.backgrounds);

  GameplayManager& gameplay = *managers.gameplay;
  gameplay.aiRewardAsset = design.computer.rewards;
  // Set in both cases, so the flag follows the design file even when the menus come first.
  gameplay.m_DebugMode = d.straightIntoMatch;
  // The menus start with nothing chosen; only a start straight into a match has its choices made for it.
  if (d.straightIntoMatch) {
    gameplay.gameType = d.startGameType;
    gameplay.difficulty = d.startDifficulty;
    gameplay.countGoals = d.startCountGoals;
  }
}

}  // namespace Quillon::Glidepuck
