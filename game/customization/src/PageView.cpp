#include "game/customization/PageView.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/customization/CustomizableView.h"
#include "game/customization/NotEnoughDiamondsWindow.h"
#include "game/economy/DiamondManager.h"
#include "game/foundation/Utils.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck {
namespace {

// The not-enough-diamonds screen, for a purchase of `price` the balance does not cover.
void OpenNotEnoughDiamonds(int32_t price) {
  ScreenFlow* flow = ScreenFlow::Instance();
  if (!flow) return;
  if (NotEnoughDiamondsWindow* window = flow->gameWindows.notEnoughDiamondsWindow.Get()) window->OpenWindow(price);
}

}  // namespace

PageView::PageView() : shared_(std::make_shared<Shared>()) {}

engine::Event<>& PageView::SelectEvent(CustomizationType type) {
  switch (type) {
    case CustomizationType::Puck:
      return SelectPuck.get();
    case CustomizationType::Background:
      return SelectBackground.get();
    case CustomizationType::Stick:
    default:
      return SelectStick.get();
  }
}

void PageView::CreateObjects(CustomizationType customizationType) {
  Shared& page = *shared_;
  page.customizationType = customizationType;
  page.pageViewStores = pageViewStores;
  page.purchaseRecord = purchaseRecord;
  page.prefab = prefab;
  page.models.clear();
  page.models.reserve(pageViewStores.size());
  for (size_t i = 0; i < pageViewStores.size(); ++i) {
    const PageViewStore& item = pageViewStores[i];
    CustomizableModel model;
    model.indexPack = static_cast<int32_t>(i);
    model.price = item.price;
    model.isLocked = item.lockedDefault;
    model.selected = item.selectedDefault;
    page.models.push_back(model);
  }
  engine::UiRect* parent = container.Get();
  page.grid = parent ? parent->gameObject().GetComponent<engine::RecyclingGrid>() : nullptr;
  if (!parent) return;
  Utils::ClearTransform(parent->transform());
  engine::RecyclingGrid* grid = page.grid.Get();
  if (!grid) {
    engine::Log::Error("The customization page's container \"" + parent->gameObject().name +
                       "\" has no RecyclingGrid: the page shows no cells");
    return;
  }
  std::weak_ptr<Shared> weak = shared_;
  grid->make = [weak](engine::SceneObject& content) -> engine::SceneObject* {
    auto shared = weak.lock();
    if (!shared) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(shared->prefab, &content);
    CustomizableView* cell = copy ? copy->GetComponentInChildren<CustomizableView>(true) : nullptr;
    if (!cell) {
      engine::Log::Error("The customization cell template \"" + shared->prefab.name() + "\" has no CustomizableView");
      if (copy) engine::DestroyImmediate(*copy);
      return nullptr;
    }
    cell->SetCallbacks(
        [weak](int32_t index) {
          if (auto page = weak.lock()) OnSelect(*page, index);
        },
        [weak](int32_t index) {
          if (auto page = weak.lock()) OnBuy(*page, index);
        });
    return copy;
  };
  grid->bind = [weak](engine::SceneObject& root, int index) {
    if (auto shared = weak.lock()) Bind(*shared, root, index);
  };
  // The cells come when the grid is first enabled, with the screen: a scene
  // starting with the store closed paints none of their previews.
  grid->count = static_cast<int>(page.models.size());
}

void PageView::Bind(Shared& page, engine::SceneObject& root, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= page.models.size()) return;
  CustomizableView* cell = root.GetComponentInChildren<CustomizableView>(true);
  if (!cell) return;
  root.name = ToString(page.customizationType) + "Cell_" + std::to_string(index);
  const PageViewStore* item =
      static_cast<size_t>(index) < page.pageViewStores.size() ? &page.pageViewStores[static_cast<size_t>(index)] : nullptr;
  cell->SetModel(page.models[static_cast<size_t>(index)]);
  cell->SetPreview(item && item->sprite ? item->sprite() : nullptr);
  cell->SetTitle(item ? item->title : std::string());
  cell->UpdateView();
}

CustomizableView* PageView::CellOf(const Shared& page, int32_t index) {
  engine::RecyclingGrid* grid = page.grid.Get();
  engine::SceneObject* root = grid ? grid->CellOf(index) : nullptr;
  return root ? root->GetComponentInChildren<CustomizableView>(true) : nullptr;
}

const engine::Texture* PageView::RealSprite(const Shared& page, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= page.models.size()) return nullptr;
  if (static_cast<size_t>(index) >= page.pageViewStores.size()) return nullptr;
  const PageViewStore& store = page.pageViewStores[static_cast<size_t>(index)];
  if (store.realSprite) return store.realSprite();
  return store.sprite ? store.sprite() : nullptr;
}

int32_t PageView::SelectedIndex() const {
  const auto& models = shared_->models;
  for (size_t i = 0; i < models.size(); ++i) {
    if (models[i].selected) return static_cast<int32_t>(i);
  }
  return -1;
}

const engine::Texture* PageView::GetSelectedSprite() const {
  int32_t index = SelectedIndex();
  return index < 0 ? nullptr : RealSprite(*shared_, index);
}

const engine::Texture* PageView::GetRealObjSprite(int32_t indexSprite) const {
  return RealSprite(*shared_, indexSprite);
}

const engine::Texture* PageView::GetRivalSprite(int32_t indexSprite) const {
  const Shared& page = *shared_;
  if (indexSprite < 0 || static_cast<size_t>(indexSprite) >= page.models.size()) return nullptr;
  if (static_cast<size_t>(indexSprite) < page.pageViewStores.size()) {
    const PageViewStore& store = page.pageViewStores[static_cast<size_t>(indexSprite)];
    if (store.rivalSprite) {
      if (const engine::Texture* rival = store.rivalSprite()) return rival;
    }
  }
  return RealSprite(page, indexSprite);
}

void PageView::SetModel(int32_t indexModel, const CustomizableModel& newModel) {
  auto& models = shared_->models;
  if (indexModel < 0 || static_cast<size_t>(indexModel) >= models.size()) return;
  models[static_cast<size_t>(indexModel)] = newModel;
  if (CustomizableView* cell = Cell(indexModel)) {
    cell->SetModel(newModel);
    cell->UpdateView();
  }
}

void PageView::UpdateView() {
  if (engine::RecyclingGrid* grid = shared_->grid.Get()) grid->Rebind();
}

std::vector<CustomizableModel> PageView::GetAllModels() const { return shared_->models; }

int32_t PageView::CountItems() const { return static_cast<int32_t>(shared_->models.size()); }

const CustomizableModel* PageView::Model(int32_t index) const {
  const auto& models = shared_->models;
  if (index < 0 || static_cast<size_t>(index) >= models.size()) return nullptr;
  return &models[static_cast<size_t>(index)];
}

CustomizableView* PageView::Cell(int32_t index) const { return CellOf(*shared_, index); }

engine::RecyclingGrid* PageView::Grid() const { return shared_->grid.Get(); }

CustomizationType PageView::Type() const { return shared_->customizationType; }

void PageView::OnSelect(Shared& page, int32_t indexSelected) {
  engine::Event<>& selected = SelectEvent(page.customizationType);
  // By index: a subscriber may rebuild the page, leaving fewer items.
  for (size_t i = 0; i < page.models.size(); ++i) {
    CustomizableModel& model = page.models[i];
    const bool chosen = static_cast<int32_t>(i) == indexSelected;
    if (!model.isLocked) model.selected = chosen;
    if (CustomizableView* cell = CellOf(page, static_cast<int32_t>(i))) cell->SetSelectedView(chosen);
    if (chosen && !selected.empty()) selected.Invoke();
  }
}

// Applies to plain models the rule that OnSelect applies to cells, without raising an event. The
// two must stay in step, or the stored purchase record would differ from what the page shows
// afterwards.
void PageView::ChooseAmong(std::vector<CustomizableModel>& models, int32_t index) {
  for (size_t i = 0; i < models.size(); ++i) {
    if (models[i].isLocked) continue;
    models[i].selected = static_cast<int32_t>(i) == index;
  }
}

void PageView::OnBuy(Shared& page, int32_t indexBuying) {
  if (indexBuying < 0 || static_cast<size_t>(indexBuying) >= page.pageViewStores.size()) return;
  const int32_t price = page.pageViewStores[static_cast<size_t>(indexBuying)].price;
  engine::Ref<DiamondManager> wallet = DiamondManager::Instance();
  if (!wallet) return;
  const int32_t balance = wallet->Diamonds();
  if (balance < price) {
    OpenNotEnoughDiamonds(price);
    return;
  }
  // Unlocked first, out of sight, so that the record of the purchase is stored with the debit.
  if (static_cast<size_t>(indexBuying) < page.models.size()) {
    page.models[static_cast<size_t>(indexBuying)].isLocked = false;
    if (CustomizableView* cell = CellOf(page, indexBuying)) cell->SetModel(page.models[static_cast<size_t>(indexBuying)]);
  }
  engine::WriteBatch record = page.purchaseRecord ? page.purchaseRecord(indexBuying) : engine::WriteBatch{};
  wallet->SetDiamonds(balance - price, std::move(record));
  OnSelect(page, indexBuying);
}

}  // namespace Quillon::Glidepuck
