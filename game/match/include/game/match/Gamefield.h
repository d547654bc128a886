// Gamefield: owns one match. It creates the puck and both strikers at their
// spawn points, binds the two touch zones, gives each striker its limits from
// the border colliders, keeps the score, runs the goal sequence and decides
// the winner. Every piece lives under `container` until the next clear.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "game/foundation/Singleton.h"
#include "game/match/BasePlayer.h"
#include "game/match/Boundary.h"
#include "game/match/PlayerSide.h"
#include "game/match/PuckScript.h"
#include "game/match/TouchZone.h"

namespace Quillon::Glidepuck {

class Gamefield : public Quillon::Utils::Singleton<Gamefield> {
 public:
  WinnerType Winner() const { return winner; }
  void SetWinner(WinnerType value) { winner = value; }
  int ScorePlayerBottom() const { return scorePlayerBottom; }
  void SetScorePlayerBottom(int value) { scorePlayerBottom = value; }
  int ScorePlayerTop() const { return scorePlayerTop; }
  void SetScorePlayerTop(int value) { scorePlayerTop = value; }

  // Designer data.
  engine::Ref<engine::SceneObject> container;
  engine::Vec3 playerBottomPointSpawn;
  engine::Vec3 playerTopPointSpawn;
  engine::Vec3 puckPointSpawnAtStart;
  engine::Vec3 puckPointSpawnAtTopGoal;
  engine::Vec3 puckPointSpawnAtBottomGoal;
  engine::Template puckPrefab;
  engine::Template player1Prefab;
  engine::Template player2Prefab;
  engine::Template playerAIPrefab;
  float radiusPlayer = 0.5f;
  engine::Ref<engine::BoxCollider> borderUp, borderDown, borderLeft, borderRight;
  engine::Ref<TouchZone> touchZoneTop, touchZoneBottom;

  // The current match's pieces.
  engine::Ref<PuckScript> puckScript;
  engine::Ref<BasePlayer> playerBottom;
  engine::Ref<BasePlayer> playerTop;

  // A fresh match: the old pieces go, the score is cleared, new pieces appear.
  void StartNewGame();
  // Removes every piece, forgets the fingers on both zones, zeroes the score
  // and returns all particles to the pool.
  void ClearGameField();
  // The goal sequence after a goal into `playerSide`'s goal; owned by the goal.
  engine::Routine OnScorePlayer(PlayerSide playerSide);
  // Animation events of the goal banner.
  void OnBeginGoalsLabel();
  void OnFinishGoalsLabel();

 private:
  void StartNewGameInternal();
  void ResetAllPositions(PlayerSide playerSideGoal);
  void ResetPlayersScore();
  Boundary GetBounds() const;
  static engine::Routine GoalSequence(engine::Ref<Gamefield> self, PlayerSide playerSide);

  WinnerType winner = WinnerType::None;
  int scorePlayerBottom = 0;
  int scorePlayerTop = 0;
};

}  // namespace Quillon::Glidepuck
