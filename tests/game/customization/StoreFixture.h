// StoreFixture: the game launched to the main menu with a chosen balance and,
// if given, a stored customization text, and the skin store reached and used
// by taps on its real tabs and cells ("StickCell_2/Button_Buy").
#pragma once

#include <optional>
#include <string>

#include "engine/core/UiRect.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RecyclingGrid.h"
#include "engine/ui/ScrollView.h"
#include "game/content/SkinArt.h"
#include "game/customization/CustomizableView.h"
#include "game/customization/CustomizationWindow.h"
#include "game/customization/PageView.h"
#include "game/economy/DiamondManager.h"
#include "tests/game/support/ScreenFlowFixture.h"

namespace Quillon::Glidepuck::testing {

// What a cell shows: its buy button with the price, its select button, or the chosen mark.
enum class CellShows { Buy, Select, Chosen, Broken };

class StoreFixture : public ScreenFlowFixture {
 protected:
  static constexpr const char* kStoreKey = CustomizationWindow::CustomizationStoreKey;

  // Launches to the main menu with `diamonds` and, if given, `stored` under
  // "CustomizationStore"; `render` makes pictures (skins compared by texture).
  void LaunchWith(int diamonds, const std::optional<std::string>& stored = std::nullopt, bool render = false) {
    StartHost(render);
    BeforeScene();
    auto fake = std::make_unique<engine::FakeGameServices>();
    services = fake.get();
    engine::InstallGameServices(std::move(fake));
    engine::Prefs().SetInt(DiamondManager::DiamondKey, diamonds);
    if (stored) engine::Prefs().SetString(kStoreKey, *stored);
    LoadGameScene();
    Manager().m_DebugMode = false;
    Frames(1 + kFadeFrames);
  }
  void OpenStore() { TapTo("MainMenuWindow/Button_Customization", HudState::Customization); }
  void ShowTab(const std::string& tab) {
    Tap(tab);
    Frames(2);
  }

  CustomizationWindow& Store() { return *Manager().gameWindows.customizationWindow; }
  const PageView& Page(CustomizationType type) { return Store().Page(type); }
  CustomizableView& Cell(CustomizationType type, int index) {
    CustomizableView* cell = Page(type).Cell(index);
    EXPECT_NE(cell, nullptr) << ToString(type) << " cell " << index;
    return *cell;
  }
  static std::string CellName(CustomizationType type, int index) {
    return ToString(type) + "Cell_" + std::to_string(index);
  }
  CellShows Shows(CustomizationType type, int index) {
    engine::SceneObject& cell = Cell(type, index).gameObject();
    auto shown = [&](const std::string& part) {
      engine::SceneObject* child = FindChild(cell, part);
      return child && child->activeSelf();
    };
    int parts = shown("Button_Buy") + shown("Button_Select") + shown("Selected");
    if (parts != 1) return CellShows::Broken;
    return shown("Button_Buy") ? CellShows::Buy : shown("Button_Select") ? CellShows::Select : CellShows::Chosen;
  }
  std::string PriceShown(CustomizationType type, int index) {
    engine::SceneObject* price = FindChild(Cell(type, index).gameObject(), "Price");
    return price ? price->GetComponent<engine::TextLabel>()->text : "";
  }
  // The price the designer set for item `index` (what a purchase charges).
  int ConfiguredPrice(CustomizationType type, int index) {
    return Page(type).pageViewStores[static_cast<size_t>(index)].price;
  }
  int Balance() { return DiamondManager::Instance()->Diamonds(); }

  // Taps `part` ("Button_Buy", "Button_Select") of a cell of the page on show,
  // first swiping the page until the item's cell is fully in view.
  void TapCell(CustomizationType type, int index, const std::string& part) {
    BringIntoView(type, index);
    Tap(CellName(type, index) + "/" + part);
  }
  // Swipes the page up or down, as a finger would, until item `index` has a
  // cell wholly in view (a long page makes its cells as they scroll in).
  void BringIntoView(CustomizationType type, int index) {
    engine::RecyclingGrid* grid = Page(type).Grid();
    ASSERT_NE(grid, nullptr);
    engine::ScrollView* scroll = grid->scroll.Get();
    ASSERT_NE(scroll, nullptr);
    engine::Rect view = scroll->viewport->canvasRect();
    for (int swipe = 0; swipe < 60; ++swipe) {
      CustomizableView* cell = Page(type).Cell(index);
      engine::Rect r = cell ? cell->gameObject().GetComponent<engine::UiRect>()->canvasRect() : grid->SlotRect(index);
      float by = r.y < view.y ? view.y - r.y : r.y + r.height > view.y + view.height ? view.y + view.height - r.y - r.height : 0;
      if (by == 0 && cell) return;
      // A little further than needed: the first pixels only take the press past the drag threshold.
      by = std::clamp(by + (by < 0 ? -40.0f : 40.0f), -800.0f, 800.0f);
      engine::Vec2 from{view.x + view.width / 2, view.y + view.height / 2 - by / 2};
      engine::Input::Queue({engine::PointerEvent::Kind::Down, 8, from});
      Frames(1);
      for (int step = 1; step <= 10; ++step) {
        engine::Input::Queue({engine::PointerEvent::Kind::Move, 8, from + engine::Vec2{0, by * step / 10.0f}});
        Frames(1);
      }
      Frames(20);  // held still: no glide after the release
      engine::Input::Queue({engine::PointerEvent::Kind::Up, 8, from + engine::Vec2{0, by}});
      Frames(2);
    }
    FAIL() << "the cell never came into view";
  }

  // The stored customization text.
  static std::string StoredText() { return engine::Prefs().GetString(kStoreKey); }
};

}  // namespace Quillon::Glidepuck::testing
