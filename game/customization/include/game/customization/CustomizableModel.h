// CustomizableModel: one item's saved state, the element of the
// customization store.
#pragma once

#include <cstdint>

namespace Quillon::Glidepuck {

struct CustomizableModel {
  // The item's position in its page; the cell's buttons report this number.
  int32_t indexPack = 0;
  // Price shown on the cell while the item is locked, in diamonds.
  int32_t price = 0;
  // The item has not been bought.
  bool isLocked = false;
  // The item is the chosen one of its page.
  bool selected = false;

  bool operator==(const CustomizableModel&) const = default;
};

}  // namespace Quillon::Glidepuck
