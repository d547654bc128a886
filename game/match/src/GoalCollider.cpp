/*
 * Turns a puck entering the goal's trigger into a goal: it plays the sound, banner, glow and
 * vibration, then starts the scoring routine of Gamefield. Entries outside the Play state are
 * ignored, so a puck that touches the trigger again while a goal is being shown does not score
 * twice.
 */
#include "game/match/GoalCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Device.h"
#include "game/audio/SoundManager.h"
#include "game/foundation/GameFlow.h"
#include "game/foundation/PrefsX.h"
#include "game/foundation/Vars.h"
#include "game/match/GameTags.h"
#include "game/match/Gamefield.h"

namespace Quillon::Glidepuck {

void GoalCollider::OnTriggerBegin(engine::Collider& other) {
  if (GameFlow::Current().hudState != HudState::Play) return;
  if (!other.gameObject().CompareTag(GameTags::Puck)) return;
  // Against the computer a goal let in sounds unlike one scored.
  const bool conceded = GameFlow::Current().gameType == GameType::PlayerVsAI && playerSide == PlayerSide::Bottom;
  if (conceded) {
    SoundManager::Instance()->PlayConcededGoalSound();
  } else {
    SoundManager::Instance()->PlayGoalSound();
  }
  if (GoalPanel* banner = goalPanel.Get()) banner->ShowScorer(playerSide);
  if (engine::Animator* glow = goalColliderAnimator.Get()) glow->SetTrigger("Goal");
  // A player who has no stored setting gets vibration, because the missing value reads as 1.
  if (Quillon::Utils::PrefsX::GetInt(Vars::VIBRO_ON, 1) == 1) engine::Device::Vibrate();
  StartRoutine(Gamefield::Instance()->OnScorePlayer(playerSide));
}

}  // namespace Quillon::Glidepuck
