/*
 * Translates match results into fixed achievement indices and reports them through GpGames. The
 * path returns here: GpGames asks the scene's manager for the googleId at that index before it
 * calls the service. Nothing remembers which achievements were already reported.
 */
#include "game/services/AchievmentManager.h"

#include "engine/core/Log.h"
#include "game/services/GpGames.h"

namespace Quillon::Glidepuck {
namespace {

using Quillon::Utils::GpGames;

// With both callbacks absent the service's answer is dropped, so a failed report is repeated only
// by a later event.
void Unlock(int32_t index) { GpGames::UnlockAchievement(index, nullptr, nullptr); }

}  // namespace

void AchievmentManager::OnCreate() {
  // A second attempt when the boot scene's sign-in failed.
  if (!GpGames::IsAvailable()) GpGames::Auth(nullptr, nullptr);
}

std::string AchievmentManager::GetAchievmentId(int32_t id) const {
  // With 9 records, ids 0 to 8 are answered, while -1 and 9 give an empty text, without the log
  // entry the leaderboard lookup makes.
  if (id < 0 || static_cast<size_t>(id) >= achievements.size()) return "";
  return achievements[static_cast<size_t>(id)].googleId;
}

std::string AchievmentManager::GetLeaderBoardId(int32_t id) const {
  if (id < 0 || static_cast<size_t>(id) >= leaderboards.size()) {
    engine::Log::Error("Can not find leaderboard with id = " + std::to_string(id));
    return "";
  }
  return leaderboards[static_cast<size_t>(id)].googleId;
}

void AchievmentManager::OnFinishGame_VersusAi(DifficultyAI difficulty) {
  switch (difficulty) {
    case DifficultyAI::Easy: Unlock(0); break;
    case DifficultyAI::Normal: Unlock(1); break;
    case DifficultyAI::Hard: Unlock(2); break;
    default: break;
  }
}

// These rules check nothing themselves; the caller must have established the win, the streak or
// the goal total.
void AchievmentManager::OnFinisGame_WithoutGoalsVsAi() { Unlock(3); }
void AchievmentManager::OnFinishGame_3TimesWithoutLose() { Unlock(4); }
void AchievmentManager::OnFinishGame_PlayerVsPlayerComplete() { Unlock(5); }
void AchievmentManager::OnFinishGame_30Goals() { Unlock(6); }
void AchievmentManager::OnFinishGame_100_GoalsToAi() { Unlock(7); }
void AchievmentManager::OnFinishGame_1000_GoalsToAi() { Unlock(8); }

}  // namespace Quillon::Glidepuck
