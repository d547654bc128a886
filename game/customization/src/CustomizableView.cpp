/*
 * Shows one item in one of three states taken from its model: locked with its price, chosen, or
 * free to choose. The two buttons change nothing here; they pass the model's indexPack to the
 * callbacks, and whoever set those answers through SetSelectedView or SetModel.
 */
#include "game/customization/CustomizableView.h"

#include <string>

#include "engine/core/SceneObject.h"

namespace Quillon::Glidepuck {
namespace {
void Show(const engine::Ref<engine::SceneObject>& part, bool shown) {
  if (engine::SceneObject* o = part.Get()) o->SetActive(shown);
}
}  // namespace

void CustomizableView::SetSelectedView(bool selected) {
  // Choosing and clearing both pass a locked item by, so a page can call this on every cell
  // without checking locks first.
  if (model.isLocked) return;
  model.selected = selected;
  UpdateView();
}

void CustomizableView::SetCallbacks(IndexCallback onSelect, IndexCallback onBuy) {
  _onSelectCallback = std::move(onSelect);
  _onBuyCallback = std::move(onBuy);
}

void CustomizableView::SetPreview(const engine::Texture* sprite) {
  preview_ = sprite;
  if (engine::Image* image = previewImage.Get()) image->texture = sprite ? sprite->sdl() : nullptr;
}

void CustomizableView::SetTitle(const std::string& title) {
  if (engine::TextLabel* label = titleText.Get()) label->text = title;
}

void CustomizableView::Button_Buy() {
  if (_onBuyCallback) _onBuyCallback(model.indexPack);
}

void CustomizableView::Button_Select() {
  if (_onSelectCallback) _onSelectCallback(model.indexPack);
}

void CustomizableView::UpdateView() {
  // The lock is tested before the choice, so a model that is both locked and selected shows the
  // buy part and its price.
  if (model.isLocked) {
    Show(buyPart, true);
    Show(selectPart, false);
    Show(selectedPart, false);
    if (engine::TextLabel* label = priceText.Get()) label->text = std::to_string(model.price);
  } else if (model.selected) {
    Show(buyPart, false);
    Show(selectPart, false);
    Show(selectedPart, true);
  } else {
    Show(buyPart, false);
    Show(selectedPart, false);
    Show(selectPart, true);
  }
}

}  // namespace Quillon::Glidepuck
