#include "game/services/AchievementTables.h"

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Quillon::Glidepuck {
namespace {

using nlohmann::json;

class Reader {
 public:
  explicit Reader(std::string path) : path_(std::move(path)) {}

  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("The achievement data \"" + path_ + "\" " + what);
  }
  const json& Array(const json& root, const char* name) const {
    auto it = root.find(name);
    if (it == root.end() || !it->is_array()) Fail(std::string("has no array \"") + name + "\"");
    return *it;
  }
  std::string Text(const json& record, const std::string& where, const char* name, bool required = true) const {
    auto it = record.find(name);
    if (it == record.end()) {
      if (required) Fail("lacks \"" + std::string(name) + "\" in " + where);
      return "";
    }
    if (!it->is_string()) Fail("has a non-text \"" + std::string(name) + "\" in " + where);
    return it->get<std::string>();
  }
  int32_t Int(const json& record, const std::string& where, const char* name) const {
    auto it = record.find(name);
    if (it == record.end()) Fail("lacks \"" + std::string(name) + "\" in " + where);
    if (!it->is_number_integer()) Fail("has a non-integer \"" + std::string(name) + "\" in " + where);
    int64_t value = it->get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) Fail("has an out-of-range \"" + std::string(name) + "\" in " + where);
    return static_cast<int32_t>(value);
  }
  const json& Record(const json& entry, const std::string& where) const {
    if (!entry.is_object()) Fail("has a non-object " + where);
    return entry;
  }

 private:
  std::string path_;
};

}  // namespace

std::string AchievementTables::DefaultPath() { return std::string(GLIDEPUCK_ASSETS_DIR) + "/achievements.json"; }

AchievementTables AchievementTables::Load(const std::string& path) {
  Reader reader(path);
  std::ifstream in(path);
  if (!in) throw std::runtime_error("The achievement data \"" + path + "\" cannot be read");
  json root = json::parse(in, nullptr, false);
  if (root.is_discarded() || !root.is_object()) reader.Fail("is not a JSON object");

  AchievementTables tables;
  const json& achievements = reader.Array(root, "achievements");
  for (size_t i = 0; i < achievements.size(); ++i) {
    const std::string where = "achievement " + std::to_string(i);
    const json& r = reader.Record(achievements[i], where);
    AchievmentManager::AchievementData data;
    data.description = reader.Text(r, where, "description");
    data.googleId = reader.Text(r, where, "googleId");
    data.iosId = reader.Text(r, where, "iosId");
    data.steps = reader.Int(r, where, "steps");
    std::string title = reader.Text(r, where, "title", false);
    tables.achievementTitles.push_back(title.empty() ? data.description : title);
    tables.achievements.push_back(std::move(data));
  }
  const json& leaderboards = reader.Array(root, "leaderboards");
  for (size_t i = 0; i < leaderboards.size(); ++i) {
    const std::string where = "leaderboard " + std::to_string(i);
    const json& r = reader.Record(leaderboards[i], where);
    AchievmentManager::LeaderboardData data;
    data.description = reader.Text(r, where, "description");
    data.googleId = reader.Text(r, where, "googleId");
    data.iosId = reader.Text(r, where, "iosId");
    std::string title = reader.Text(r, where, "title", false);
    tables.leaderboardTitles.push_back(title.empty() ? data.description : title);
    tables.leaderboards.push_back(std::move(data));
  }
  return tables;
}

void AchievementTables::ApplyTo(AchievmentManager& manager) const {
  manager.achievements = achievements;
  manager.leaderboards = leaderboards;
}

engine::DesktopGameServices::Catalog AchievementTables::ServiceCatalog() const {
  engine::DesktopGameServices::Catalog catalog;
  for (size_t i = 0; i < achievements.size(); ++i) {
    catalog.achievements.push_back({achievements[i].googleId, achievementTitles[i], achievements[i].description});
  }
  for (size_t i = 0; i < leaderboards.size(); ++i) {
    catalog.leaderboards.push_back({leaderboards[i].googleId, leaderboardTitles[i]});
  }
  return catalog;
}

}  // namespace Quillon::Glidepuck
