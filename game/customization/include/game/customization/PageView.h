// PageView: one page of the customization screen - its configured items, the
// state of each (its model), the cells that show them - and the class-level
// events raised when an item of a category is chosen.
//
// Contract:
// - CreateObjects replaces the container's children by the page's cells and
//   gives every configured item its model from the configuration (locked,
//   chosen, price; item i reports i). The container's RecyclingGrid makes the
//   cells once it is enabled (the screen shown) and as the page scrolls: only
//   the items in view (and a row beyond) have one, a cell showing its item's
//   model and preview picture, so a long page costs what is in view. A cell's
//   name says its item ("StickCell_7").
// - Choosing an item (a select button, or after a purchase) marks it chosen,
//   raises the page's event once while the later items are still to be
//   cleared, and clears every other unlocked item. A locked item never changes.
// - Buying charges the configured price of the item at that position, not the
//   price a loaded model shows. Too few diamonds: the not-enough-diamonds
//   screen opens and nothing else changes. Otherwise the diamonds are spent
//   (stored together with `purchaseRecord`, see there), then the item is
//   unlocked and chosen.
// - The pages' copies share their models, cells, items and category: the
//   cells' callbacks hold that shared part, as a copy of the page would.
// - The three events are emptied when the engine shuts down.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/RunEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/core/UiRect.h"
#include "engine/prefs/WriteBatch.h"
#include "engine/render/Texture.h"
#include "engine/ui/RecyclingGrid.h"
#include "game/customization/CustomizableModel.h"
#include "game/customization/CustomizationType.h"

namespace engine {
class SceneObject;
}

namespace Quillon::Glidepuck {

class CustomizableView;

class PageView {
 public:
  // One configured item.
  struct PageViewStore {
    // Preview shown in the cell (a small copy of the picture), made when a
    // cell first shows the item. Without one the cell shows no picture.
    std::function<const engine::Texture*()> sprite;
    // Picture in play, made when first asked for: only the chosen items'
    // full pictures are needed. Without one the preview is used in play.
    std::function<const engine::Texture*()> realSprite;
    // Sticks: the picture the top player's striker wears when both players
    // picked this item - the same stick in the top side's colour - made when
    // first asked for. Without one the picture in play is used.
    std::function<const engine::Texture*()> rivalSprite;
    // Price charged when the item is bought, in diamonds (e.g. 90).
    int32_t price = 0;
    bool selectedDefault = false;
    bool lockedDefault = false;
    // The item's name, written under its preview (e.g. "Blaze").
    std::string title;
  };

  // A subscriber of the selection events: no arguments, re-reads what it needs.
  using OnChangeSelectCustomizable = std::function<void()>;

  // Raised when an item of that category is chosen, on any page.
  static inline engine::RunEvent<PageView, 0> SelectPuck;
  static inline engine::RunEvent<PageView, 1> SelectStick;
  static inline engine::RunEvent<PageView, 2> SelectBackground;
  // The one of those raised for items of `type`.
  static engine::Event<>& SelectEvent(CustomizationType type);

  // Designer data: the cell template (carrying a CustomizableView), the parent
  // of the cells (carrying the RecyclingGrid that lays them out), the items in
  // display order.
  engine::Template prefab;
  engine::Ref<engine::UiRect> container;
  std::vector<PageViewStore> pageViewStores;
  // Set by the screen before the cells are built: the store writes that
  // record the purchase of item `index` of this page, made once the item is
  // unlocked (not yet chosen). They are committed with the debit, all or none.
  std::function<engine::WriteBatch(int32_t index)> purchaseRecord;

  PageView();

  // Builds the page's models and its cells for `customizationType`.
  void CreateObjects(CustomizationType customizationType);
  // The chosen item's picture in play (its preview when it has none). The
  // lowest chosen index counts; nullptr when none is chosen.
  const engine::Texture* GetSelectedSprite() const;
  // The same for the item at `indexSprite`; nullptr outside the page.
  const engine::Texture* GetRealObjSprite(int32_t indexSprite) const;
  // The picture of item `indexSprite` for the top player's striker when the
  // bottom one wears the same item (its rival picture, else its picture in
  // play); nullptr outside the page.
  const engine::Texture* GetRivalSprite(int32_t indexSprite) const;
  // Replaces the model of item `indexModel` and refreshes its cell; nothing
  // outside 0 .. items - 1.
  void SetModel(int32_t indexModel, const CustomizableModel& newModel);
  // Refreshes every cell.
  void UpdateView();
  // The items' current models, in page order.
  std::vector<CustomizableModel> GetAllModels() const;
  // `models` as choosing `index` leaves them: that item chosen unless locked,
  // every other unlocked item not chosen, locked items as they were.
  static void ChooseAmong(std::vector<CustomizableModel>& models, int32_t index);

  // The lowest chosen item's index, or -1.
  int32_t SelectedIndex() const;
  // Number of items on the page (each has a cell while it is in view).
  int32_t CountItems() const;
  // Item `index`'s model, or nullptr outside the page.
  const CustomizableModel* Model(int32_t index) const;
  // The cell showing item `index`, or nullptr while it has none (scrolled away).
  CustomizableView* Cell(int32_t index) const;
  // The page's grid of cells, or nullptr before the cells are built.
  engine::RecyclingGrid* Grid() const;
  CustomizationType Type() const;

 private:
  // What the page's copies share.
  struct Shared {
    // One per item, in page order: what the cells show and the store keeps.
    std::vector<CustomizableModel> models;
    engine::Ref<engine::RecyclingGrid> grid;
    engine::Template prefab;
    std::vector<PageViewStore> pageViewStores;
    CustomizationType customizationType = CustomizationType::Stick;
    std::function<engine::WriteBatch(int32_t)> purchaseRecord;
  };

  // Shows item `index` on the cell `root` (a copy of the template).
  static void Bind(Shared& page, engine::SceneObject& root, int32_t index);
  // Item `index`'s cell, or nullptr.
  static CustomizableView* CellOf(const Shared& page, int32_t index);
  static void OnSelect(Shared& page, int32_t indexSelected);
  static void OnBuy(Shared& page, int32_t indexBuying);
  static const engine::Texture* RealSprite(const Shared& page, int32_t index);

  std::shared_ptr<Shared> shared_;
};

}  // namespace Quillon::Glidepuck
