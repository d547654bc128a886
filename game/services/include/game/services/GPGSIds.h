// GPGSIds: the game service's achievement identifiers. Nothing reads them;
// they document the values the designer enters as the googleId of each
// AchievmentManager record (assets/achievements.json).
#pragma once

namespace Quillon::Glidepuck {

class GPGSIds {
 public:
  GPGSIds() = delete;

  static constexpr const char* achievement_big_game = "CgkIgPbW2pUYEAIQBw";
  static constexpr const char* achievement_experienced_player = "CgkIgPbW2pUYEAIQAg";
  static constexpr const char* achievement_champion = "CgkIgPbW2pUYEAIQAw";
  static constexpr const char* achievement_friendly_game = "CgkIgPbW2pUYEAIQBg";
  static constexpr const char* achievement_rookie = "CgkIgPbW2pUYEAIQAQ";
  static constexpr const char* achievement_goalkeeper = "CgkIgPbW2pUYEAIQBA";
  static constexpr const char* achievement_one_hundred = "CgkIgPbW2pUYEAIQCA";
  static constexpr const char* achievement_combo = "CgkIgPbW2pUYEAIQBQ";
  static constexpr const char* achievement_one_thousand = "CgkIgPbW2pUYEAIQCQ";
};

}  // namespace Quillon::Glidepuck
