// CustomizableView: one cell of a customization page, showing one item.
//
// Contract: the cell shows its model - a locked item its price and buy button,
// an unlocked one its select button, or the chosen mark when it is the chosen
// one - once UpdateView runs (SetSelectedView runs it too). Its buttons report
// the model's indexPack to the page's callbacks; a callback that is not set is
// skipped. SetSelectedView leaves a locked item alone.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/customization/CustomizableModel.h"

namespace engine {
class SceneObject;
}

namespace Quillon::Glidepuck {

class CustomizableView : public engine::Component {
 public:
  using IndexCallback = std::function<void(int32_t)>;

  // Designer data: the parts of the cell.
  engine::Ref<engine::Image> previewImage;
  engine::Ref<engine::SceneObject> buyPart;
  engine::Ref<engine::TextLabel> priceText;
  engine::Ref<engine::SceneObject> selectPart;
  engine::Ref<engine::SceneObject> selectedPart;
  // Optional: the item's name.
  engine::Ref<engine::TextLabel> titleText;

  void SetModel(const CustomizableModel& newModel) { model = newModel; }
  const CustomizableModel& GetModel() const { return model; }
  // Marks the item chosen or not and refreshes the cell; nothing for a locked item.
  void SetSelectedView(bool selected);
  bool IsSelected() const { return model.selected; }
  // The page's select and buy operations.
  void SetCallbacks(IndexCallback onSelect, IndexCallback onBuy);
  // The item's preview picture (also the picture in play for sticks and pucks).
  void SetPreview(const engine::Texture* sprite);
  const engine::Texture* GetPreviewSprite() const { return preview_; }
  // Writes the item's name, if the cell shows one.
  void SetTitle(const std::string& title);

  // Bound to the buy and select buttons.
  void Button_Buy();
  void Button_Select();
  // Shows the parts that match the model.
  void UpdateView();

 private:
  CustomizableModel model;
  IndexCallback _onSelectCallback;
  IndexCallback _onBuyCallback;
  const engine::Texture* preview_ = nullptr;
};

}  // namespace Quillon::Glidepuck
