#include "GameDesign.h"

#include "game/scenes/GameScenes.h"

namespace Quillon::Glidepuck {

std::shared_ptr<const GameDesign> LoadGameDesign() {
  // The initializers run in the order written, which C++ requires to follow the member order in
  // GameDesign, so a new member must take the same place in both.
  return std::make_shared<const GameDesign>(GameDesign{.theme = ThemeDesign::Load(DefaultThemePath()),
                                                      .match = MatchDesign::Load(MatchDesign::DefaultPath()),
                                                      .computer = ComputerDesign::Load(ComputerDesign::DefaultPath()),
                                                      .achievements = AchievementTables::Load(AchievementTables::DefaultPath()),
                                                      .daily = DailyDesign::Load(DailyDesign::DefaultPath()),
                                                      .services = ServicesDesign::Load(ServicesDesign::DefaultPath()),
                                                      .customization = CustomizationDesign::Load(CustomizationDesign::DefaultPath()),
                                                      .shop = std::make_shared<const ShopStoreAsset>(
                                                          ShopStoreAsset::Load(ShopStoreAsset::DefaultPath()))});
}

engine::DesktopGameServices::Catalog GameServiceCatalog(const GameDesign& design) {
  return design.achievements.ServiceCatalog();
}

std::vector<engine::StoreProduct> StoreCatalog(const GameDesign& design) { return design.shop->StoreCatalog(); }

}  // namespace Quillon::Glidepuck
