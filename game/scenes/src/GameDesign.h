// GameDesign: all designer data the game is built from, read once before the
// scenes are registered, so a damaged file stops the program before its first
// frame (engine::DataError naming the file and the member).
#pragma once

#include <memory>

#include "ComputerDesign.h"
#include "CustomizationDesign.h"
#include "DailyDesign.h"
#include "MatchDesign.h"
#include "ServicesDesign.h"
#include "game/economy/ShopStoreAsset.h"
#include "game/services/AchievementTables.h"
#include "game/theme/GameConstructorTemplate.h"

namespace Quillon::Glidepuck {

struct GameDesign {
  ThemeDesign theme;               // assets/theme.json
  MatchDesign match;               // assets/match.json
  ComputerDesign computer;         // assets/rewards.json
  AchievementTables achievements;  // assets/achievements.json
  DailyDesign daily;               // assets/daily.json
  ServicesDesign services;         // assets/services.json
  CustomizationDesign customization;  // assets/customization.json
  std::shared_ptr<const ShopStoreAsset> shop;  // assets/shop.json
};

}  // namespace Quillon::Glidepuck
