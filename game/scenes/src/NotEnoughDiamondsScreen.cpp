/*
 * Builds the offer window shown over the skin store: a veil, a card with title and shortfall line,
 * four pack tiles and a close button. Offer makes one tile, wires its click to the window and
 * gives it a view that fills in the diamond counts from the shop data. The builder keeps the four
 * tiles in fields of the window, and since they all occupy the same place, only one should be
 * active at a time. The window and the views share one shop data object.
 */
#include "NotEnoughDiamondsScreen.h"

#include <string>

#include "SceneKit.h"
#include "engine/ui/Image.h"
#include "game/content/GameArt.h"
#include "game/screens/NotEnoughDiamondView.h"

namespace Quillon::Glidepuck::shop {

using engine::SceneObject;
using kit::Color;
using kit::Vec2;
using Pack = ShopStoreAsset::ShopPackType;

namespace {

constexpr Vec2 kTileSize{560, 600};
// The tile runs from -260 to 340, between the shortfall line, which ends at -275, and the close
// button, which starts at 450.
constexpr Vec2 kTileAt{0, 40};
constexpr Color kVideoAccent{1.0f, 0.8f, 0.3f, 1};
constexpr Color kPackAccent{0.35f, 0.9f, 1.0f, 1};
constexpr Color kGiftInk{1.0f, 0.45f, 0.8f, 1};

// Makes the tile for one pack and returns its object, so that the window can show or hide it
// whole. `data` must not be null, as the price of a store pack is read from it at once.
SceneObject& Offer(NotEnoughDiamondsWindow& window, const std::shared_ptr<const ShopStoreAsset>& data, Pack type) {
  SceneObject& s = window.gameObject();
  const bool video = type == Pack::WatchAds;
  const std::string product = ShopStoreAsset::ProductOfPack(type);
  // The focus list in the builder spells these names out, so a changed product id or prefix must
  // be changed there too.
  const std::string name = video ? "Button_WatchAds" : "Button_Purchase_" + product;
  engine::Ref<NotEnoughDiamondsWindow> ref(window);
  const Color accent = video ? kVideoAccent : kPackAccent;
  engine::Button& button = kit::TextButton(s, name, "", {.offset = kTileAt, .size = kTileSize, .accent = accent},
                                           [ref, video, product] {
                                             // The click finds the window through a Ref and
                                             // carries its own copy of the product, so it depends
                                             // on nothing local to this function.
                                             if (NotEnoughDiamondsWindow* w = ref.Get()) {
                                               video ? w->Button_WatchAds() : w->Button_Purchase(product);
                                             }
                                           });
  SceneObject& tile = button.gameObject();
  kit::Picture(tile, "Glow", GameArt::Halo(), {.offset = {0, -120}, .size = {400, 400}, .color = kit::WithAlpha(accent, 0.3f)});
  kit::Picture(tile, "Diamond", GameArt::Diamond(), {.offset = {0, -130}, .size = {170, 170}});
  auto& view = tile.AddComponent<NotEnoughDiamondView>();
  view.shopData = data;
  view.packType = type;
  auto& count = kit::BestFit(
      kit::Label(tile, "Count", "", {.offset = {0, 40}, .size = {500, 120}, .fontSize = 104, .color = kit::kDiamondInk}));
  kit::ScoreDigits(count);
  view.mainCountText = &count;
  if (video) {
    kit::Label(tile, "Caption", "\u25B6 watch a video", {.offset = {0, 150}, .size = {500, 60}, .fontSize = 42, .color = kVideoAccent});
    kit::Label(tile, "Price", "FREE", {.offset = {0, 230}, .size = {500, 70}, .fontSize = 56, .color = kVideoAccent});
  } else {
    // Only store packs have a gift line. The video tile leaves giftCountText unset, so the view
    // has to cope without it.
    view.giftCountText = &kit::BestFit(
        kit::Label(tile, "Gift", "", {.offset = {0, 140}, .size = {500, 70}, .fontSize = 50, .color = kGiftInk}));
    // The price is copied once, and no pointer to this label is kept for updating it later.
    kit::Label(tile, "Price", data->GetShopPack(type).priceText,
               {.offset = {0, 230}, .size = {500, 80}, .fontSize = 64, .color = kit::kGold});
  }
  // Must come after the data, the pack type and the labels are set, since the view works from
  // these fields.
  view.Apply();
  return tile;
}

}  // namespace

NotEnoughDiamondsWindow& BuildNotEnoughDiamondsScreen(SceneObject& canvas, std::shared_ptr<const ShopStoreAsset> shopData,
                                                      ShopWindow& shopWindow) {
  auto& window = kit::NewScreen<NotEnoughDiamondsWindow>(canvas, "NotEnoughDiamondsWindow");
  // The window gets the same data as the tiles, so the offer chosen and the numbers drawn cannot
  // come from different sources.
  window.shopData = shopData;
  window.shop = &shopWindow;
  SceneObject& s = window.gameObject();
  // Over the skin store: a dim veil that takes the taps meant for the store beneath.
  SceneObject& veil = kit::Fill(s, "Backdrop");
  veil.AddComponent<engine::Image>().color = {0.0f, 0.01f, 0.05f, 0.72f};
  veil.GetComponent<engine::UiRect>()->raycastTarget = true;

  // Its top well above the title's two lines, clear of the glowing border.
  kit::Panel(s, kPackAccent, {.offset = {0, 20}, .size = {900, 1340}});
  kit::Picture(s, "TitleGlow", GameArt::Halo(),
               {.offset = {0, -460}, .size = {900, 300}, .color = kit::WithAlpha(kPackAccent, 0.3f)});
  kit::Headline(kit::BestFit(kit::Label(s, "Title", "NOT ENOUGH\nDIAMONDS",
                                        {.offset = {0, -460}, .size = {780, 220}, .fontSize = 92, .color = kit::kTitleInk})),
                {0.45f, 0.85f, 1.0f, 1});
  // Starts empty; the window holds the label to write the missing amount into it.
  window.shortfallText = &kit::Label(s, "Shortfall", "", {.offset = {0, -310}, .size = {780, 70}, .fontSize = 48, .color = kit::kSoftInk});
  // All four tiles are left active here, on top of one another; picking the one to show is the
  // window's part.
  window.watchAds = &Offer(window, shopData, Pack::WatchAds);
  window.crystalPack1 = &Offer(window, shopData, Pack::CrystalPack1);
  window.crystalPack2 = &Offer(window, shopData, Pack::CrystalPack2);
  window.crystalPack3 = &Offer(window, shopData, Pack::CrystalPack3);
  kit::TextButton(s, "Button_Close", "Close", {.offset = {0, 520}, .size = {420, 140}, .fontSize = 56},
                  kit::Bind(window, &NotEnoughDiamondsWindow::Button_Close));
  kit::MarkBack(s, "Button_Close");
  // The focus starts on whichever offer is on show.
  for (const char* offer : {"Button_WatchAds", "Button_Purchase_crystal_pack1", "Button_Purchase_crystal_pack2",
                            "Button_Purchase_crystal_pack3"}) {
    kit::MarkFirstFocus(s, offer);
  }
  s.SetActive(false);
  return window;
}

}  // namespace Quillon::Glidepuck::shop
