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
  SoundManager::Instance()->PlayGoalSound();
  if (engine::Animator* glow = goalColliderAnimator.Get()) glow->SetTrigger("Goal");
  if (Quillon::Utils::PrefsX::GetInt(Vars::VIBRO_ON, 1) == 1) engine::Device::Vibrate();
  StartRoutine(Gamefield::Instance()->OnScorePlayer(playerSide));
}

}  // namespace Quillon::Glidepuck
