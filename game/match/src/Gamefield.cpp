/*
 * Runs a match on the table: it empties and refills the container, ties the strikers to their
 * touch zones and halves, and counts goals until one side reaches the target. GoalSequence is a
 * coroutine that scores the goal and then waits for the HUD to leave its Goal state. After that it
 * resets the pieces for another round, offers a continuation, or moves the HUD to Finish. The HUD
 * state held by GameFlow is the signal between them: OnFinishGoalsLabel writes Play, and the
 * waiting routine goes on.
 */
#include "game/match/Gamefield.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/effects/ParticlePoolManager.h"
#include "game/foundation/GameFlow.h"
#include "game/foundation/Utils.h"
#include "game/match/AIPlayer.h"

namespace Quillon::Glidepuck {

namespace {
// A copy of `source` at `position` under `parent`, and its component T.
template <class T>
T* Spawn(const engine::Template& source, engine::SceneObject* parent, engine::Vec3 position) {
  engine::SceneObject* copy = engine::Instantiate(source, parent, position);
  return copy ? copy->GetComponentInChildren<T>(true) : nullptr;
}

// Stops the body as well as moving it, since a piece that kept its velocity would drift off its
// spawn point as the next round begins.
void MoveBody(engine::Component* piece, engine::Vec3 position) {
  if (!piece) return;
  if (auto* body = piece->gameObject().GetComponent<engine::RigidBody2D>()) {
    body->SetPosition(position.xy());
    body->SetVelocity({0, 0});
  } else {
    piece->transform().SetPosition(position);
  }
}
}  // namespace

// Takes the inner edge of each border and moves it in by the striker's radius, because the limits
// apply to the striker's centre. A right border starting at x = 5 with a radius of 0.5 gives a
// limit of 4.5. All four borders must be assigned.
Boundary Gamefield::GetBounds() const {
  const float r = radiusPlayer;
  engine::Rect up = borderUp->bounds(), down = borderDown->bounds();
  engine::Rect left = borderLeft->bounds(), right = borderRight->bounds();
  return Boundary({0, up.y - r, 0}, {0, down.y + down.height + r, 0}, {left.x + left.width + r, 0, 0},
                  {right.x - r, 0, 0});
}

void Gamefield::StartNewGame() { StartNewGameInternal(); }

// The order matters: clearing comes first because it empties the container the new pieces go into,
// and the puck is made before the computer's striker, which is given a reference to it.
void Gamefield::StartNewGameInternal() {
  ClearGameField();
  engine::SceneObject* parent = container.Get();
  puckScript = Spawn<PuckScript>(puckPrefab, parent, puckPointSpawnAtStart);
  playerBottom = Spawn<BasePlayer>(player1Prefab, parent, playerBottomPointSpawn);
  if (GameFlow::Current().gameType == GameType::PlayerVsAI) {
    AIPlayer* ai = Spawn<AIPlayer>(playerAIPrefab, parent, playerTopPointSpawn);
    playerTop = ai;
    if (ai) ai->SetPuck(puckScript.Get());
  } else {
    playerTop = Spawn<BasePlayer>(player2Prefab, parent, playerTopPointSpawn);
  }
  if (TouchZone* zone = touchZoneTop.Get()) zone->SetZoneForPlayer(playerTop.Get());
  if (TouchZone* zone = touchZoneBottom.Get()) zone->SetZoneForPlayer(playerBottom.Get());

  Boundary b = GetBounds();
  const float r = radiusPlayer;
  // Each half ends one radius short of the centre line at y = 0, so neither striker can reach over
  // it. With a radius of 0.5 the bottom striker's centre goes no higher than -0.5.
  if (BasePlayer* bottom = playerBottom.Get()) bottom->SetBoundary(Boundary({0, -r, 0}, b.down, b.left, b.right));
  if (BasePlayer* top = playerTop.Get()) top->SetBoundary(Boundary(b.up, {0, r, 0}, b.left, b.right));
}

void Gamefield::ClearGameField() {
  if (engine::SceneObject* parent = container.Get()) Utils::ClearTransform(parent->transform());
  // Fingers of the cleared match steer nothing in the next one.
  for (TouchZone* zone : {touchZoneTop.Get(), touchZoneBottom.Get()}) {
    if (zone) zone->ForgetAllTouches();
  }
  ResetPlayersScore();
  ParticlePoolManager::Instance()->PlaceAllEndPool();
}

void Gamefield::ResetPlayersScore() {
  scorePlayerTop = 0;
  winner = WinnerType::None;
  scorePlayerBottom = 0;
  GameFlow::Current().ShowScore(0, 0);
}

// The side names the goal the puck went into, which selects that goal's own puck spawn. A value
// that is neither Top nor Bottom falls back to the spawn used at the start.
void Gamefield::ResetAllPositions(PlayerSide playerSideGoal) {
  engine::Vec3 puckSpawn = playerSideGoal == PlayerSide::Top      ? puckPointSpawnAtTopGoal
                           : playerSideGoal == PlayerSide::Bottom ? puckPointSpawnAtBottomGoal
                                                                  : puckPointSpawnAtStart;
  MoveBody(puckScript.Get(), puckSpawn);
  MoveBody(playerTop.Get(), playerTopPointSpawn);
  MoveBody(playerBottom.Get(), playerBottomPointSpawn);
}

engine::Routine Gamefield::OnScorePlayer(PlayerSide playerSide) {
  return GoalSequence(engine::Ref<Gamefield>(this), playerSide);
}

engine::Routine Gamefield::GoalSequence(engine::Ref<Gamefield> self, PlayerSide playerSide) {
  GameFlow::Current().ChangeHudState(HudState::Goal);
  // The side passed in is the one that let the goal in, so the point goes to its opponent.
  if (playerSide == PlayerSide::Bottom) {
    ++self->scorePlayerTop;
  } else {
    ++self->scorePlayerBottom;
  }
  auto updateScore = [self] {
    GameFlow::Current().ShowScore(self->scorePlayerBottom, self->scorePlayerTop);
  };
  updateScore();

  // The field may be destroyed between frames, so the reference is tested after each wait, before
  // the score is touched again.
  while (GameFlow::Current().hudState == HudState::Goal) {
    co_await engine::WaitForEndOfFrame();
    if (!self) co_return;
  }

  Gamefield& field = *self;
  const int goals = GameFlow::Current().countGoals;
  if (field.scorePlayerTop < goals && field.scorePlayerBottom < goals) {
    ParticlePoolManager::Instance()->PlaceAllEndPool();
    field.ResetAllPositions(playerSide);
    co_return;
  }
  field.winner = field.scorePlayerBottom < goals ? WinnerType::TopPlayer : WinnerType::BottomPlayer;

  // A continuation is offered only against the computer, and only when the person was one goal
  // short: with a target of 7 that means 6 to 7, while 5 to 7 finishes at once.
  if (GameFlow::Current().gameType == GameType::PlayerVsAI && field.winner == WinnerType::TopPlayer &&
      field.scorePlayerBottom == goals - 1) {
    auto seeAd = [self, playerSide, updateScore] {
      if (!self) return;
      // Taking back the computer's last goal turns 6 to 7 into 6 to 6, so the next goal decides
      // the match.
      --self->scorePlayerTop;
      updateScore();
      ParticlePoolManager::Instance()->PlaceAllEndPool();
      self->ResetAllPositions(playerSide);
      GameFlow::Current().WriteHudState(HudState::Play);
    };
    auto cancel = [] {
      GameFlow::Current().WriteHudState(HudState::Play);
      GameFlow::Current().ChangeHudState(HudState::Finish);
    };
    GameFlow::Current().OfferContinue(seeAd, cancel);
    co_return;
  }
  GameFlow::Current().ChangeHudState(HudState::Finish);
}

void Gamefield::OnBeginGoalsLabel() { GameFlow::Current().WriteHudState(HudState::Goal); }

void Gamefield::OnFinishGoalsLabel() { GameFlow::Current().WriteHudState(HudState::Play); }

}  // namespace Quillon::Glidepuck
