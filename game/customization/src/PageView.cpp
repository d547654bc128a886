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
  engine::UiRect* parent = container.Get();
  if (parent) Utils::ClearTransform(parent->transform());
  page.customizableViews.clear();
  page.customizableViews.reserve(pageViewStores.size());
  std::weak_ptr<Shared> weak = shared_;
  for (size_t i = 0; i < pageViewStores.size(); ++i) {
    const PageViewStore& item = pageViewStores[i];
    engine::SceneObject* copy = engine::Instantiate(prefab, parent ? &parent->gameObject() : nullptr);
    CustomizableView* cell = copy ? copy->GetComponentInChildren<CustomizableView>(true) : nullptr;
    if (!cell) {
      engine::Log::Error("The customization cell template \"" + prefab.name() + "\" has no CustomizableView");
      page.customizableViews.emplace_back(nullptr);
      continue;
    }
    copy->name = ToString(customizationType) + "Cell_" + std::to_string(i);
    CustomizableModel model;
    model.indexPack = static_cast<int32_t>(i);
    model.price = item.price;
    model.isLocked = item.lockedDefault;
    model.selected = item.selectedDefault;
    cell->SetModel(model);
    cell->SetPreview(item.sprite);
    cell->SetTitle(item.title);
    cell->SetCallbacks(
        [weak](int32_t index) {
          if (auto shared = weak.lock()) OnSelect(*shared, index);
        },
        [weak](int32_t index) {
          if (auto shared = weak.lock()) OnBuy(*shared, index);
        });
    // Shown as configured at once: a load may leave this cell as it is.
    cell->UpdateView();
    page.customizableViews.emplace_back(cell);
  }
}

const engine::Texture* PageView::RealSprite(const Shared& page, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= page.customizableViews.size()) return nullptr;
  if (static_cast<size_t>(index) < page.pageViewStores.size()) {
    const PageViewStore& store = page.pageViewStores[static_cast<size_t>(index)];
    if (store.realSprite) return store.realSprite();
  }
  CustomizableView* cell = page.customizableViews[index].Get();
  return cell ? cell->GetPreviewSprite() : nullptr;
}

int32_t PageView::SelectedIndex() const {
  const auto& cells = shared_->customizableViews;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (CustomizableView* cell = cells[i].Get(); cell && cell->IsSelected()) return static_cast<int32_t>(i);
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
  if (indexSprite < 0 || static_cast<size_t>(indexSprite) >= page.customizableViews.size()) return nullptr;
  if (static_cast<size_t>(indexSprite) < page.pageViewStores.size()) {
    const PageViewStore& store = page.pageViewStores[static_cast<size_t>(indexSprite)];
    if (store.rivalSprite) {
      if (const engine::Texture* rival = store.rivalSprite()) return rival;
    }
  }
  return RealSprite(page, indexSprite);
}

void PageView::SetModel(int32_t indexModel, const CustomizableModel& newModel) {
  CustomizableView* cell = Cell(indexModel);
  if (!cell) return;
  cell->SetModel(newModel);
  cell->UpdateView();
}

void PageView::UpdateView() {
  for (const auto& ref : shared_->customizableViews) {
    if (CustomizableView* cell = ref.Get()) cell->UpdateView();
  }
}

std::vector<CustomizableModel> PageView::GetAllModels() const {
  std::vector<CustomizableModel> models;
  models.reserve(shared_->customizableViews.size());
  for (const auto& ref : shared_->customizableViews) {
    if (CustomizableView* cell = ref.Get()) models.push_back(cell->GetModel());
  }
  return models;
}

int32_t PageView::CountCells() const { return static_cast<int32_t>(shared_->customizableViews.size()); }

CustomizableView* PageView::Cell(int32_t index) const {
  const auto& cells = shared_->customizableViews;
  if (index < 0 || static_cast<size_t>(index) >= cells.size()) return nullptr;
  return cells[static_cast<size_t>(index)].Get();
}

CustomizationType PageView::Type() const { return shared_->customizationType; }

void PageView::OnSelect(Shared& page, int32_t indexSelected) {
  // The cell list may change under a subscriber; walk a copy of it.
  std::vector<engine::Ref<CustomizableView>> cells = page.customizableViews;
  engine::Event<>& selected = SelectEvent(page.customizationType);
  for (size_t i = 0; i < cells.size(); ++i) {
    CustomizableView* cell = cells[i].Get();
    if (!cell) continue;
    if (static_cast<int32_t>(i) == indexSelected) {
      cell->SetSelectedView(true);
      if (!selected.empty()) selected.Invoke();
    } else {
      cell->SetSelectedView(false);
    }
  }
}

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
  if (static_cast<size_t>(indexBuying) < page.customizableViews.size()) {
    if (CustomizableView* cell = page.customizableViews[static_cast<size_t>(indexBuying)].Get()) {
      CustomizableModel model = cell->GetModel();
      model.isLocked = false;
      cell->SetModel(model);
    }
  }
  engine::WriteBatch record = page.purchaseRecord ? page.purchaseRecord(indexBuying) : engine::WriteBatch{};
  wallet->SetDiamonds(balance - price, std::move(record));
  OnSelect(page, indexBuying);
}

}  // namespace Quillon::Glidepuck
