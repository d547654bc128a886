/*
 * Loads the achievement file into record tables with parallel title lists, then supplies them as
 * the manager's tables or as the desktop service's catalog. Title i belongs to record i, and
 * ServiceCatalog depends on this by indexing both with one counter. Record order matters as well,
 * since AchievmentManager unlocks by fixed index.
 */
#include "game/services/AchievementTables.h"

#include "engine/core/AssetPaths.h"
#include "engine/core/DataFile.h"

namespace Quillon::Glidepuck {

std::string AchievementTables::DefaultPath() { return engine::AssetPaths::Resolve("achievements.json"); }

AchievementTables AchievementTables::Load(const std::string& path) {
  const engine::DataFile file = engine::DataFile::Open(path);
  const engine::DataValue root = file.root();
  AchievementTables tables;
  for (const engine::DataValue& r : root.List("achievements")) {
    AchievmentManager::AchievementData data;
    data.description = r.Text("description");
    data.googleId = r.Text("googleId");
    data.iosId = r.Text("iosId");
    data.steps = r.Int("steps", engine::DataRange::AtLeast(1));
    const std::string title = r.Text("title", std::string());
    // The title is taken before data is moved into its table, because the move may empty the
    // description. A record described as "Win a match" with no title, or with an empty one, is
    // listed as "Win a match".
    tables.achievementTitles.push_back(title.empty() ? data.description : title);
    tables.achievements.push_back(std::move(data));
  }
  for (const engine::DataValue& r : root.List("leaderboards")) {
    AchievmentManager::LeaderboardData data;
    data.description = r.Text("description");
    data.googleId = r.Text("googleId");
    data.iosId = r.Text("iosId");
    const std::string title = r.Text("title", std::string());
    tables.leaderboardTitles.push_back(title.empty() ? data.description : title);
    tables.leaderboards.push_back(std::move(data));
  }
  file.Finish();
  return tables;
}

void AchievementTables::ApplyTo(AchievmentManager& manager) const {
  manager.achievements = achievements;
  manager.leaderboards = leaderboards;
}

engine::DesktopGameServices::Catalog AchievementTables::ServiceCatalog() const {
  engine::DesktopGameServices::Catalog catalog;
  for (size_t i = 0; i < achievements.size(); ++i) {
    // The catalog is keyed by googleId, the same identifier GetAchievmentId gives for a report.
    catalog.achievements.push_back({achievements[i].googleId, achievementTitles[i], achievements[i].description});
  }
  for (size_t i = 0; i < leaderboards.size(); ++i) {
    catalog.leaderboards.push_back({leaderboards[i].googleId, leaderboardTitles[i]});
  }
  return catalog;
}

}  // namespace Quillon::Glidepuck
