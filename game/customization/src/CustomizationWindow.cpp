#include "game/customization/CustomizationWindow.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/Prefs.h"
#include "game/audio/SoundManager.h"
#include "game/customization/CustomizationStoreFormat.h"
#include "game/foundation/PrefsX.h"
#include "game/screens/ScreenFlow.h"

namespace Quillon::Glidepuck {

using Quillon::Utils::PrefsX;

void CustomizationWindow::OnCreate() {
  for (CustomizationType type : {CustomizationType::Stick, CustomizationType::Puck, CustomizationType::Background}) {
    engine::Ref<CustomizationWindow> self(this);
    // Must be set before CreateObjects, which copies it into the part that the cells' callbacks
    // use; set later, it would not reach them.
    MutablePage(type).purchaseRecord = [self, type](int32_t index) {
      return self ? self->PurchaseRecord(type, index) : engine::WriteBatch{};
    };
  }
  stickPageView.CreateObjects(CustomizationType::Stick);
  puckPageView.CreateObjects(CustomizationType::Puck);
  backgroundPageView.CreateObjects(CustomizationType::Background);
  // Needs the cells to exist: SetModel ignores a position without a cell, so loading earlier would
  // drop the stored models.
  Load();
  // Until this is set OnDisable does not save, which keeps pages that are not yet loaded from
  // replacing the stored text.
  created_ = true;
  // Built active so the pages exist before anything reads them; out of sight until opened.
  if (!IsOpened()) gameObject().SetActive(false);
}

void CustomizationWindow::Load() {
  std::string text = PrefsX::GetString(CustomizationStoreKey);
  if (text.empty()) {
    stickPageView.UpdateView();
    puckPageView.UpdateView();
    backgroundPageView.UpdateView();
    return;
  }
  CustomizationStoreFormat::Pages pages;
  CustomizationStoreFormat::ReadError error;
  if (!CustomizationStoreFormat::Read(text, pages, error)) {
    // Keep what the player had where it can be found, then go on with the configured pages.
    std::string aside =
        std::string(CustomizationStoreKey) + ".unreadable-" + engine::WallClock::FormatLocal(engine::WallClock::Now());
    bool kept = engine::Prefs().SetString(aside, text);
    engine::Log::Error(
        "The customization store under \"" + std::string(CustomizationStoreKey) + "\" cannot be read (" + error.text +
        "); every page keeps its configured items" +
        (kept ? "; the stored text is kept under \"" + aside + "\"" : "; the stored text could not be kept aside"));
    stickPageView.UpdateView();
    puckPageView.UpdateView();
    backgroundPageView.UpdateView();
    return;
  }
  for (const auto& [type, models] : pages) {
    PageView& page = MutablePage(type);
    int32_t misplaced = 0;
    for (size_t k = 0; k < models.size() && k < page.pageViewStores.size(); ++k) {
      // The stored text keeps each item's state; which item a place holds and
      // what it costs are the configured pages', so the price shown is the one
      // charged and a Buy buys the item it is on.
      CustomizableModel model = models[k];
      if (model.indexPack != static_cast<int32_t>(k)) ++misplaced;
      model.indexPack = static_cast<int32_t>(k);
      model.price = page.pageViewStores[k].price;
      page.SetModel(static_cast<int32_t>(k), model);
    }
    if (misplaced > 0) {
      engine::Log::Warning("The customization store's \"" + ToString(type) + "\" list has " +
                           std::to_string(misplaced) + " element(s) naming another place's item; each place keeps its own");
    }
  }
}

bool CustomizationWindow::Save() {
  std::string text = CustomizationStoreFormat::Write(stickPageView.GetAllModels(), puckPageView.GetAllModels(),
                                                     backgroundPageView.GetAllModels());
  if (engine::Prefs().SetString(CustomizationStoreKey, text)) return true;
  engine::Log::Error("The customization store could not be saved under \"" + std::string(CustomizationStoreKey) + "\"");
  return false;
}

// Works on copies of the models, so no cell changes here. The bought item must already be unlocked
// in its cell, because ChooseAmong passes over locked items and the record would otherwise store
// it as locked and not chosen.
engine::WriteBatch CustomizationWindow::PurchaseRecord(CustomizationType type, int32_t index) const {
  auto models = [&](CustomizationType page) {
    std::vector<CustomizableModel> list = Page(page).GetAllModels();
    if (page == type) PageView::ChooseAmong(list, index);
    return list;
  };
  engine::WriteBatch record;
  record.SetString(CustomizationStoreKey,
                   CustomizationStoreFormat::Write(models(CustomizationType::Stick), models(CustomizationType::Puck),
                                                   models(CustomizationType::Background)));
  return record;
}

void CustomizationWindow::OnDisable() {
  if (created_) Save();
}

void CustomizationWindow::OnApplicationFocus(bool focused) {
  if (!focused) Save();
}

void CustomizationWindow::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void CustomizationWindow::OnApplicationQuit() { Save(); }

void CustomizationWindow::OpenWindow(CustomizationType page) {
  // The category's numeric value serves as the tab index, so pageTabs has to follow the order of
  // the enum.
  SetActivePage(static_cast<int32_t>(page));
  OpenWindow();
}

void CustomizationWindow::OpenWindow() { WindowPopup::OpenWindow(); }

void CustomizationWindow::CloseWindow() { WindowPopup::CloseWindow(); }

void CustomizationWindow::Button_Back() { ClickCloseAndGo(HudState::MainMenu); }

std::vector<bool> CustomizationWindow::GetUnlockedSticks() const {
  std::vector<bool> unlocked;
  for (int32_t i = 0; i < stickPageView.CountItems(); ++i) {
    unlocked.push_back(!stickPageView.Model(i)->isLocked);
  }
  return unlocked;
}

const PageView& CustomizationWindow::Page(CustomizationType type) const {
  switch (type) {
    case CustomizationType::Puck:
      return puckPageView;
    case CustomizationType::Background:
      return backgroundPageView;
    case CustomizationType::Stick:
    // A value outside the enum falls back to the stick page.
    default:
      return stickPageView;
  }
}

PageView& CustomizationWindow::MutablePage(CustomizationType type) {
  // Casting the const away is valid because this method is non-const and the pages are the
  // window's own members; it leaves the choice of page in one place.
  return const_cast<PageView&>(std::as_const(*this).Page(type));
}

void CustomizationWindow::SetActivePage(int32_t index) {
  if (pageTabs.empty()) return;
  // With 3 tabs, 5 becomes 2 and -1 becomes 0. The empty list has to be ruled out first, since the
  // upper bound would then be -1, below the lower one.
  index = std::clamp<int32_t>(index, 0, static_cast<int32_t>(pageTabs.size()) - 1);
  if (engine::Toggle* tab = pageTabs[static_cast<size_t>(index)].Get()) tab->SetIsOn(true);
  for (size_t i = 0; i < pageTabs.size(); ++i) {
    if (static_cast<int32_t>(i) == index) continue;
    if (engine::Toggle* tab = pageTabs[i].Get()) tab->SetIsOn(false);
  }
}

}  // namespace Quillon::Glidepuck
