// The program's identity keeps the player's files where earlier versions put
// them, and the store sells the shop's packs as it always did.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameIdentity.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/PictureStore.h"
#include "game/content/GameSounds.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/ScopedEnv.h"

namespace Quillon::Glidepuck::testing {
namespace {

using testsupport::ScopedEnv;

TEST(GameIdentity, FindsThePlayersSavesAndCachesInTheFoldersTheyHaveAlwaysBeenIn) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("glidepuck-identity-" + std::to_string(getpid()));
  std::filesystem::remove_all(root);
  ScopedEnv data("XDG_DATA_HOME", (root / "data").string());
  ScopedEnv cache("XDG_CACHE_HOME", (root / "cache").string());
  const engine::AppIdentity identity = GameIdentity();

  EXPECT_EQ(engine::DefaultPrefsPath(identity), (root / "data/Quillon/Glidepuck/prefs.sqlite").string());
  EXPECT_EQ(engine::PictureStore::DefaultFolder(identity), (root / "cache/Quillon/Glidepuck/pictures").string());
  EXPECT_EQ(GameSounds::DefaultKeptFolder(identity), (root / "cache/Quillon/Glidepuck/sounds").string());
  EXPECT_EQ(identity.applicationId, "com.quillon.glidepuck");
  EXPECT_EQ(identity.organisation, "Quillon");
  std::filesystem::remove_all(root);
}

TEST(GameIdentity, TheStoreSellsTheShopsThreePacksUnderTheirProductIds) {
  const std::vector<engine::StoreProduct> catalog = StoreCatalog(*LoadGameDesign());
  ASSERT_EQ(catalog.size(), 3u);
  const std::vector<std::vector<std::string>> expected = {{"crystal_pack1", "100 Diamonds", "$0.99"},
                                                          {"crystal_pack2", "550 Diamonds", "$4.99"},
                                                          {"crystal_pack3", "1400 Diamonds", "$9.99"}};
  for (size_t i = 0; i < catalog.size(); ++i) {
    EXPECT_EQ((std::vector<std::string>{catalog[i].id, catalog[i].title, catalog[i].priceText}), expected[i]);
  }
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
