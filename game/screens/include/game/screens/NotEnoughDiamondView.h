// NotEnoughDiamondView: writes an offer tile's numbers once, when the tile is
// made - the video pack "+{total}"; a store pack its diamonds, and
// "+{gift} as a gift!" when it has a gift and a gift label.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/ShopStoreAsset.h"

namespace Quillon::Glidepuck {

class NotEnoughDiamondView : public engine::Component {
 public:
  engine::Ref<engine::TextLabel> mainCountText;
  engine::Ref<engine::TextLabel> giftCountText;  // may be absent
  std::shared_ptr<const ShopStoreAsset> shopData;
  ShopStoreAsset::ShopPackType packType = ShopStoreAsset::ShopPackType::None;

  // Writes the labels; the tile's builder calls it once its fields are set.
  void Apply();
};

}  // namespace Quillon::Glidepuck
