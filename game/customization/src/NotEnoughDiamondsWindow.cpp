#include "game/customization/NotEnoughDiamondsWindow.h"

#include <cstdlib>
#include <utility>

#include "game/audio/SoundManager.h"
#include "game/customization/CustomizationWindow.h"
#include "game/economy/DiamondManager.h"
#include "game/screens/DiamondsCounterWindow.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ShopWindow.h"

namespace Quillon::Glidepuck {

using Pack = ShopStoreAsset::ShopPackType;

void NotEnoughDiamondsWindow::OpenWindow(int32_t price) {
  engine::Ref<DiamondManager> wallet = DiamondManager::Instance();
  // Without a wallet the balance counts as 0, so the whole price is missing. With 50 diamonds and
  // a price of 90 the shortfall is 40.
  const int32_t balance = wallet ? wallet->Diamonds() : 0;
  const int32_t shortfall = std::abs(balance - price);
  offer_ = shopData->ChooseOffer(shortfall);
  const std::pair<engine::SceneObject*, Pack> offers[] = {{watchAds.Get(), Pack::WatchAds},
                                                          {crystalPack1.Get(), Pack::CrystalPack1},
                                                          {crystalPack2.Get(), Pack::CrystalPack2},
                                                          {crystalPack3.Get(), Pack::CrystalPack3}};
  // Sets each offer object either on or off, so one left visible by an earlier opening is hidden
  // again.
  for (const auto& [object, type] : offers) {
    if (object) object->SetActive(type == offer_);
  }
  price_ = price;
  ShowShortfall();
  if (ScreenFlow* flow = ScreenFlow::Instance()) {
    if (DiamondsCounterWindow* counter = flow->gameWindows.diamondsCounterWindow.Get()) counter->OpenWindow();
  }
  WindowPopup::OpenWindow();
}

void NotEnoughDiamondsWindow::OnFrame() {
  if (IsOpened()) ShowShortfall();
}

void NotEnoughDiamondsWindow::ShowShortfall() {
  engine::TextLabel* label = shortfallText.Get();
  engine::Ref<DiamondManager> wallet = DiamondManager::Instance();
  if (!label || !wallet) return;
  const int32_t missing = price_ - wallet->Diamonds();
  // For a price of 90, a balance of 60 gives "You need 30 more", and a balance of 90 or above
  // gives the other text.
  std::string text = missing > 0 ? "You need " + std::to_string(missing) + " more" : "Enough for it now";
  // Written only when it differs, as this runs on each frame while the window is open.
  if (label->text != text) label->text = std::move(text);
}

void NotEnoughDiamondsWindow::CloseWindow() {
  if (ScreenFlow* flow = ScreenFlow::Instance()) {
    const GameWindows& w = flow->gameWindows;
    const bool shopOpen = w.shopWindow && w.shopWindow->IsOpened();
    const bool storeOpen = w.customizationWindow && w.customizationWindow->IsOpened();
    // The diamonds counter is also wanted by the shop and the customization screen, so it stays up
    // while either of them is open beneath this window.
    if (!shopOpen && !storeOpen) {
      if (DiamondsCounterWindow* counter = w.diamondsCounterWindow.Get()) counter->CloseWindow();
    }
  }
  WindowPopup::CloseWindow();
}

void NotEnoughDiamondsWindow::Button_WatchAds() {
  SoundManager::Instance()->PlayMenuClickSound();
  ShopWindow::WatchVideoPack(*shopData);
}

void NotEnoughDiamondsWindow::Button_Purchase(const std::string& productId) {
  SoundManager::Instance()->PlayMenuClickSound();
  engine::PurchaseService::Instance().Purchase(productId);
}

void NotEnoughDiamondsWindow::Button_Close() {
  SoundManager::Instance()->PlayMenuClickSound();
  CloseWindow();
}

void NotEnoughDiamondsWindow::OnPurchaseComplete(const engine::StorePurchase& purchase) {
  // Nothing is credited in this window; the shop window handles the result.
  if (ShopWindow* s = shop.Get()) s->OnPurchaseComplete(purchase);
}

void NotEnoughDiamondsWindow::OnPurchaseFailed(const std::string& productId, engine::PurchaseFailureReason reason) {
  if (ShopWindow* s = shop.Get()) s->OnPurchaseFailed(productId, reason);
}

}  // namespace Quillon::Glidepuck
