#include "ShopScreen.h"

#include <string>

#include "SceneKit.h"
#include "game/content/GameArt.h"
#include "game/screens/ShopPurchaseItem.h"

namespace Quillon::Glidepuck::shop {

using engine::SceneObject;
using kit::Color;
using kit::Vec2;
using Pack = ShopStoreAsset::ShopPackType;

namespace {

constexpr Vec2 kTileSize{460, 560};
constexpr Color kVideoAccent{1.0f, 0.8f, 0.3f, 1};
constexpr Color kPackAccent{0.35f, 0.9f, 1.0f, 1};
constexpr Color kGiftInk{1.0f, 0.45f, 0.8f, 1};

void Tile(ShopWindow& window, const std::shared_ptr<const ShopStoreAsset>& data, Pack type, Vec2 at) {
  SceneObject& s = window.gameObject();
  const bool video = type == Pack::WatchAds;
  const std::string product = ShopStoreAsset::ProductOfPack(type);
  const std::string name = video ? "Button_WatchAds" : "Button_Purchase_" + product;
  engine::Ref<ShopWindow> ref(window);
  engine::Button& button =
      kit::TextButton(s, name, "", {.offset = at, .size = kTileSize, .accent = video ? kVideoAccent : kPackAccent},
                      [ref, video, product] {
                        if (ShopWindow* w = ref.Get()) video ? w->Button_WatchAds() : w->Button_Purchase(product);
                      });
  SceneObject& tile = button.gameObject();
  // Every tile: the gem at the top, the price on the bottom row; between
  // them the amount (and the gift), or for the video the offer's two lines
  // over the amount.
  kit::Glow(tile, "Glow",
            {.offset = {0, -140}, .size = {360, 360}, .color = kit::WithAlpha(video ? kVideoAccent : kPackAccent, 0.3f)});
  kit::Picture(tile, "Diamond", GameArt::Diamond(), {.offset = {0, -150}, .size = {150, 150}});
  auto& item = tile.AddComponent<ShopPurchaseItem>();
  item.shopData = data;
  item.packType = type;
  if (video) {
    item.descriptionText = &kit::Label(tile, "Description", "",
                                       {.offset = {0, -12}, .size = {400, 110}, .fontSize = 40, .color = kit::kSoftInk});
    item.mainCountText = &kit::Label(tile, "Count", "", {.offset = {0, 118}, .size = {400, 96}, .fontSize = 88,
                                                          .color = kit::kDiamondInk});
    item.mainCountText->face = engine::FontFace::Display;
    kit::BestFit(*item.mainCountText);
    kit::Label(tile, "Price", "FREE", {.offset = {0, 220}, .size = {400, 80}, .fontSize = 56, .color = kVideoAccent});
  } else {
    item.mainCountText = &kit::Label(tile, "Count", "", {.offset = {0, 30}, .size = {420, 110}, .fontSize = 96,
                                                          .color = kit::kDiamondInk});
    item.mainCountText->face = engine::FontFace::Display;
    kit::BestFit(*item.mainCountText);
    item.giftCountText = &kit::Label(tile, "Gift", "", {.offset = {0, 120}, .size = {420, 70}, .fontSize = 52,
                                                         .color = kGiftInk});
    kit::Label(tile, "Price", data->GetShopPack(type).priceText,
               {.offset = {0, 220}, .size = {420, 80}, .fontSize = 60, .color = kit::kGold});
  }
  item.Apply();
}

}  // namespace

ShopWindow& BuildShopScreen(SceneObject& canvas, std::shared_ptr<const ShopStoreAsset> shopData) {
  auto& window = kit::NewScreen<ShopWindow>(canvas, "ShopWindow");
  window.shopData = shopData;
  SceneObject& s = window.gameObject();
  kit::Glow(s, "TitleGlow",
            {.offset = {0, -700}, .size = {1000, 320}, .color = kit::WithAlpha(kPackAccent, 0.28f)});
  kit::Headline(kit::BestFit(kit::Label(s, "Title", "SHOP", {.offset = {0, -700}, .size = {1000, 180}, .fontSize = 104})),
                {0.45f, 0.9f, 1.0f, 1});
  kit::Label(s, "Hint", "diamonds for skins and sticks",
             {.offset = {0, -580}, .size = {900, 70}, .fontSize = 44, .color = kit::kSoftInk});
  Tile(window, shopData, Pack::WatchAds, {-245, -220});
  Tile(window, shopData, Pack::CrystalPack1, {245, -220});
  Tile(window, shopData, Pack::CrystalPack2, {-245, 370});
  Tile(window, shopData, Pack::CrystalPack3, {245, 370});
  engine::Ref<ShopWindow> ref(window);
  kit::TextButton(s, "Button_Back", "Back", {.offset = {0, 790}, .size = {420, 140}, .fontSize = 56}, [ref] {
    if (ShopWindow* w = ref.Get()) w->Button_Back();
  });
  kit::MarkBack(s, "Button_Back");
  kit::MarkFirstFocus(s, "Button_WatchAds");
  window.ListenToStore();
  s.SetActive(false);
  return window;
}

}  // namespace Quillon::Glidepuck::shop
