// AchievementTables: the designer's achievement and leaderboard records, read
// from assets/achievements.json, for AchievmentManager's two tables - and the
// same entries as the desktop game service's catalog (its list titles).
//
// File: {"achievements": [{"title", "description", "googleId", "iosId",
// "steps"}, ...], "leaderboards": [{"title", "description", "googleId",
// "iosId"}, ...]}; records in index order, neither list empty. Every member
// but "title" is required (texts non-empty, steps at least 1); "title" falls
// back to the description.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/DesktopGameServices.h"
#include "game/services/AchievmentManager.h"

namespace Quillon::Glidepuck {

struct AchievementTables {
  std::vector<AchievmentManager::AchievementData> achievements;
  std::vector<AchievmentManager::LeaderboardData> leaderboards;
  std::vector<std::string> achievementTitles;  // per achievement record
  std::vector<std::string> leaderboardTitles;  // per leaderboard record

  // Reads `path`; a missing or malformed file throws engine::DataError
  // naming the path and the member ("achievements[2].steps").
  static AchievementTables Load(const std::string& path);
  static std::string DefaultPath();

  // Fills the manager's designer-set tables.
  void ApplyTo(AchievmentManager& manager) const;
  // The desktop service's catalog: the Android identifiers with their titles.
  engine::DesktopGameServices::Catalog ServiceCatalog() const;
};

}  // namespace Quillon::Glidepuck
