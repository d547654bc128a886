// AchievmentManager: turns game events into achievement unlocks at the game
// service. It holds the designer's tables of achievement and leaderboard
// identifiers; each rule unlocks the achievement at its fixed index:
//   0 win on Easy, 1 win on Normal, 2 win on Hard, 3 win without conceding,
//   4 third win in a row, 5 two-player match, 6 win to 30 goals,
//   7 100 goals in won matches, 8 1000 goals in won matches.
// Rules pass no callbacks and report again at every qualifying event.
// On creation it signs in (no callbacks) when nobody is signed in yet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/foundation/HudState.h"
#include "game/foundation/Singleton.h"

namespace Quillon::Glidepuck {

class AchievmentManager : public Quillon::Utils::Singleton<AchievmentManager> {
 public:
  struct AchievementData {
    std::string description;  // for the designer
    std::string googleId;     // identifier at the Android game service
    std::string iosId;        // identifier at the other platform's service
    int32_t steps = 0;
  };
  struct LeaderboardData {
    std::string description;
    std::string googleId;
    std::string iosId;
  };

  // Designer-set, at the indices above.
  std::vector<AchievementData> achievements;
  std::vector<LeaderboardData> leaderboards;

  void OnCreate() override;

  // achievements[id].googleId, or "" when there is no record at `id`.
  std::string GetAchievmentId(int32_t id) const;
  // leaderboards[id].googleId, or "" (with an error logged) when there is no record at `id`.
  std::string GetLeaderBoardId(int32_t id) const;

  // A win against the computer at Easy, Normal or Hard; other values do nothing.
  void OnFinishGame_VersusAi(DifficultyAI difficulty);
  // A win with the computer at 0 goals.
  void OnFinisGame_WithoutGoalsVsAi();
  // The third win in a row against the computer.
  void OnFinishGame_3TimesWithoutLose();
  // Any two-player result.
  void OnFinishGame_PlayerVsPlayerComplete();
  // A win in a match to 30 goals.
  void OnFinishGame_30Goals();
  // Goals in won matches against the computer total at least 100.
  void OnFinishGame_100_GoalsToAi();
  // That total reaches at least 1000.
  void OnFinishGame_1000_GoalsToAi();
};

}  // namespace Quillon::Glidepuck
